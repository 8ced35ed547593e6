/*
 * Helpers shared by the guide tests: commande runs one shell line in a folder with the build's
 * tool folders first on PATH, dossier_des_exemples fills a scratch folder with docs/examples, and
 * variante rewrites the text of an example.
 */
#include "guide_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

const std::string source = TARVEK_SOURCE_DIR;
// Read during static initialisation, after source, which it uses and which is defined above it in
// this file.
const std::string guide = read_file(source + "/docs/guide.md");

run_result commande(const std::string& dossier, const std::string& ligne) {
  fs::path frontend = fs::path(tarvek_path()).parent_path();
  std::string chemin = frontend.string() + ":" + (frontend.parent_path() / "bench").string();
  return run_tool({"/bin/sh", "-c", "PATH=" + chemin + ":$PATH; " + ligne}, dossier, 120);
}

std::string dossier_des_exemples(const std::string& nom) {
  std::string d = scratch_dir(nom);
  for (auto const& f : fs::directory_iterator(source + "/docs/examples"))
    fs::copy_file(f.path(), d + "/" + f.path().filename().string());
  return d;
}

std::string variante(const std::vector<std::pair<std::string, std::string>>& changements,
                     const std::string& exemple) {
  std::string t = read_file(source + "/docs/examples/" + exemple);
  for (auto const& [de, vers] : changements) {
    size_t p = t.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    // The search resumes after the inserted text, so a vers that contains de is not replaced
    // again.
    for (; p != std::string::npos; p = t.find(de, p + vers.size())) t.replace(p, de.size(), vers);
  }
  return t;
}

// The user's guide against the program: every code block of docs/guide.md
// is the text of a file of the repository, a command that the test runs in
// a folder holding the examples, or what such a command prints or writes;
// the guide's tables of the options and of the option window name every
// option that the program reads. Its messages and rules of the format are
// tried in test_guide_messages.cc, its small charts in test_guide_charts.cc.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "guide_test.h"
#include "run_tool.h"
#include "verif_lustre.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> r;
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

std::string sans_blancs_finaux(std::string l) {
  while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.pop_back();
  return l;
}

// The lines of the excerpt follow each other in the text; blanks at the end
// of a line are not compared, since a page cannot show them.
bool contient_extrait(const std::string& texte, const std::string& extrait) {
  std::vector<std::string> t = lignes(texte), e = lignes(extrait);
  for (auto& l : t) l = sans_blancs_finaux(l);
  for (auto& l : e) l = sans_blancs_finaux(l);
  if (e.empty()) return false;
  for (size_t i = 0; i + e.size() <= t.size(); ++i)
    if (std::equal(e.begin(), e.end(), t.begin() + i)) return true;
  return false;
}

// A code block of the guide and the marker that says what it is:
// "<!-- kind: argument -->" on the line before its opening fence.
struct bloc {
  std::string genre, argument, texte;
  int ligne;
};

std::vector<bloc> blocs_du_guide(const std::string& guide) {
  std::vector<std::string> l = lignes(guide);
  std::vector<bloc> r;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i].rfind("```", 0) != 0) continue;
    bloc b;
    b.ligne = static_cast<int>(i + 1);
    std::string m = i > 0 ? l[i - 1] : "";
    if (m.rfind("<!-- ", 0) == 0 && m.size() > 9 && m.compare(m.size() - 4, 4, " -->") == 0) {
      std::string corps = m.substr(5, m.size() - 9);
      size_t deux_points = corps.find(':');
      b.genre = corps.substr(0, deux_points);
      if (deux_points != std::string::npos) b.argument = corps.substr(deux_points + 2);
    }
    size_t j = i + 1;
    for (; j < l.size() && l[j] != "```"; ++j) b.texte += l[j] + "\n";
    EXPECT_LT(j, l.size()) << "block of line " << b.ligne << " is not closed";
    r.push_back(b);
    i = j;
  }
  return r;
}

// The Lustre nodes that the guide's commands wrote and those of every chart
// that they leave in the folder, from docs/examples or made from them, in
// both modes, read as Lustre. The ring of 256 steps is compiled in the
// equational mode only, as the guide does: the default mode's search of it
// takes minutes.
void lustre_des_exemples(const std::string& dossier) {
  std::string d = dossier + "/lustre";
  fs::create_directory(d);
  int lus = 0;
  for (auto const& f : fs::directory_iterator(dossier)) {
    std::string nom = f.path().filename().string();
    if (f.path().extension() == ".lus") {
      SCOPED_TRACE(nom);
      EXPECT_EQ(verif_lustre(read_file(f.path().string())), "");
      ++lus;
    }
    if (f.path().extension() != ".gt" || !f.is_regular_file()) continue;
    fs::copy_file(f.path(), d + "/" + nom, fs::copy_options::overwrite_existing);
    for (bool eq : {false, true}) {
      if (!eq && nom == "ring.gt") continue;
      SCOPED_TRACE(nom + (eq ? " -equational" : ""));
      std::vector<std::string> args = {tarvek_path(), nom, "-lustre"};
      if (eq) args.push_back("-equational");
      std::string ecrit = d + "/" + f.path().stem().string() + ".lus";
      fs::remove(ecrit);
      if (run_tool(args, d).exit_code != 0) continue;
      EXPECT_EQ(verif_lustre(read_file(ecrit)), "");
      ++lus;
    }
  }
  EXPECT_GE(lus, 20);
}

TEST(Guide, EveryBlockIsAFileACommandOrWhatItPrints) {
  ASSERT_FALSE(guide.empty());
  std::string d = dossier_des_exemples("docs_guide");
  std::vector<std::string> montres;
  run_result dernier;
  bool lance = false;
  for (auto const& b : blocs_du_guide(guide)) {
    SCOPED_TRACE("block of guide line " + std::to_string(b.ligne) + " (" + b.genre + ")");
    if (b.genre == "file") {
      EXPECT_EQ(b.texte, read_file(source + "/" + b.argument));
      montres.push_back(b.argument);
    } else if (b.genre == "excerpt") {
      EXPECT_TRUE(contient_extrait(read_file(source + "/" + b.argument), b.texte)) << b.texte;
    } else if (b.genre == "run") {
      int code = b.argument.rfind("exit ", 0) == 0 ? std::stoi(b.argument.substr(5)) : 0;
      std::vector<std::string> cmds = lignes(b.texte);
      for (size_t k = 0; k < cmds.size(); ++k) {
        dernier = commande(d, cmds[k]);
        EXPECT_EQ(dernier.exit_code, k + 1 == cmds.size() ? code : 0)
            << cmds[k] << "\n" << dernier.err;
      }
      lance = true;
    } else if (b.genre == "stdout" || b.genre == "stderr") {
      ASSERT_TRUE(lance);
      EXPECT_EQ(b.genre == "stdout" ? dernier.out : dernier.err, b.texte);
    } else if (b.genre == "produced") {
      EXPECT_EQ(read_file(d + "/" + b.argument), b.texte);
    } else if (b.genre == "produced-excerpt") {
      EXPECT_TRUE(contient_extrait(read_file(d + "/" + b.argument), b.texte)) << b.texte;
    } else {
      ADD_FAILURE() << "a block without a known marker: \"" << b.genre << "\"";
    }
  }
  lustre_des_exemples(d);
  // Every example of docs/examples is shown whole.
  for (auto const& f : fs::directory_iterator(source + "/docs/examples")) {
    std::string nom = "docs/examples/" + f.path().filename().string();
    EXPECT_NE(std::find(montres.begin(), montres.end(), nom), montres.end()) << nom;
  }
}

// The options that the program reads, from its table, with -h and -v.
std::set<std::string> options_du_programme() {
  std::set<std::string> programme = {"-h", "-v"};
  const std::string code = read_file(source + "/frontend/tarvek.cc");
  size_t p = code.find("table_options[] = {");
  EXPECT_NE(p, std::string::npos);
  if (p == std::string::npos) return programme;
  const size_t fin = code.find("};", p);
  for (p = code.find("{\"-", p); p < fin; p = code.find("{\"-", p + 1))
    programme.insert(code.substr(p + 2, code.find('"', p + 2) - p - 2));
  return programme;
}

// The texts between backticks of a text that begin with a dash.
std::set<std::string> options_citees(const std::string& texte) {
  std::set<std::string> r;
  for (size_t q = texte.find('`'); q != std::string::npos;) {
    size_t fin = texte.find('`', q + 1);
    if (fin == std::string::npos) break;
    if (texte[q + 1] == '-') r.insert(texte.substr(q + 1, fin - q - 1));
    q = texte.find('`', fin + 1);
  }
  return r;
}

// The options that the program reads, from its table, are those of the
// guide's; each is accepted on the annotated chart; the usage's syntax
// lines leave out -intern and -doc.
TEST(Guide, TheTableOfOptionsNamesEveryOption) {
  const std::set<std::string> programme = options_du_programme();

  std::set<std::string> guide_options;
  const size_t section = guide.find("## 5. The command line");
  ASSERT_NE(section, std::string::npos);
  for (auto const& l : lignes(guide.substr(section))) {
    if (l.rfind("| `-", 0) != 0) continue;
    std::string cellule = l.substr(2, l.find(" |", 2) - 2);
    for (size_t q = cellule.find('`'); q != std::string::npos;
         q = cellule.find('`', cellule.find('`', q + 1) + 1))
      guide_options.insert(cellule.substr(q + 1, cellule.find('`', q + 1) - q - 1));
  }
  EXPECT_EQ(guide_options, programme);

  // Each option is accepted: one run with -equational, one with all the
  // others (an unknown option would stop it).
  std::string d = dossier_des_exemples("docs_guide_options");
  std::vector<std::string> toutes = {tarvek_path(), "latch.gt"};
  for (auto const& o : programme)
    if (o != "-h" && o != "-v" && o != "-equational") toutes.push_back(o);
  for (auto const& args : {toutes, {tarvek_path(), "latch.gt", "-equational"},
                           {tarvek_path(), "-v"}}) {
    run_result r = run_tool(args, d);
    EXPECT_EQ(r.exit_code, 0) << args.back() << "\n" << r.err;
  }
  run_result h = run_tool({tarvek_path(), "-h"}, d);
  EXPECT_EQ(h.exit_code, 0);
  std::string syntaxe = h.out.substr(0, h.out.find("options:"));
  EXPECT_NE(syntaxe.find("[-c]"), std::string::npos) << h.out;
  EXPECT_EQ(syntaxe.find("-intern"), std::string::npos);
  EXPECT_EQ(syntaxe.find("-doc"), std::string::npos);
}

// The guide's table of the option window names each check box of the
// window by its label, with options that the program reads; the options
// that no box sets are those that the guide says have none.
TEST(Guide, TheWindowSectionNamesEveryBoxWithItsOption) {
  std::set<std::string> boites;
  const std::string code = read_file(source + "/frontend/wintarvek_interface.cc");
  for (size_t p = code.find("make_check("); p != std::string::npos; p = code.find("make_check(", p + 1)) {
    size_t q = code.find('"', p);
    if (q < code.find(';', p)) boites.insert(code.substr(q + 1, code.find('"', q + 1) - q - 1));
  }
  ASSERT_FALSE(boites.empty());

  const size_t section = guide.find("## 6. The option window");
  ASSERT_NE(section, std::string::npos);
  std::set<std::string> lignes_boites, par_les_boites, sans_boite;
  for (auto const& l : lignes(guide.substr(section))) {
    if (l.rfind("There is no box for ", 0) == 0) sans_boite = options_citees(l);
    if (l.rfind("| \"", 0) != 0) continue;
    std::string boite = l.substr(3, l.find('"', 3) - 3);
    EXPECT_TRUE(lignes_boites.insert(boite).second) << "twice: " << boite;
    std::set<std::string> options = options_citees(l.substr(l.rfind(" | ")));
    EXPECT_TRUE(options.size() == 1 || (options.empty() && boite == "reachable situations") ||
                (options == std::set<std::string>{"-O2", "-O0"}))
        << l;
    par_les_boites.insert(options.begin(), options.end());
  }
  EXPECT_EQ(lignes_boites, boites);

  const std::set<std::string> programme = options_du_programme();
  EXPECT_FALSE(sans_boite.empty());
  std::set<std::string> toutes = par_les_boites;
  for (auto const& o : sans_boite) EXPECT_TRUE(toutes.insert(o).second) << o << " has a box";
  toutes.insert({"-h", "-v"});
  EXPECT_EQ(toutes, programme);
}

}  // namespace

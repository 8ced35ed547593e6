// What the tests of the user's guide share: the repository's folder and
// the guide's text, the commands run as a user types them, the examples
// copied into a folder, and variants of an example.
#ifndef TARVEK_TESTS_GUIDE_TEST_H
#define TARVEK_TESTS_GUIDE_TEST_H

#include <string>
#include <utility>
#include <vector>

#include "run_tool.h"

// The repository's folder, and the text of docs/guide.md.
extern const std::string source;
extern const std::string guide;

// The commands run as a user types them, "tarvek" being the binary of this
// build, and "bench_recherche" its benchmark program.
run_result commande(const std::string& dossier, const std::string& ligne);

// A folder of the test's, made under that name, holding docs/examples.
std::string dossier_des_exemples(const std::string& nom);

// A chart of docs/examples, the annotated one by default, with each text
// `de` replaced by `vers`; each must be in it.
std::string variante(const std::vector<std::pair<std::string, std::string>>& changements,
                     const std::string& exemple = "latch.gt");

#endif

// The default level's refusal of a text too long to write, through the
// binary: the first requested target past the bound, in the order of the
// writers, ends the run with its message before any target file is
// written; the targets that stay short, the other levels and the node
// networks of the equational mode are written as before.
#include <gtest/gtest.h>

#include "familles_gt.h"
#include "run_tool.h"
#include "tarvek_cas.h"

namespace {

// A sum of k pairs of inputs (a1 and b1 or ...), named by `a` and `b`.
std::string somme_de_paires(int k, const std::string& a, const std::string& b, std::string& entrees) {
  std::string somme;
  for (int i = 1; i <= k; ++i) {
    std::string n = std::to_string(i);
    entrees += " \"" + a + n + "\" : bool \"" + b + n + "\" : bool";
    somme += (i > 1 ? " or " : "") + a + n + " and " + b + n;
  }
  return somme;
}

// Step 1 leaves for step 2 when any of k1 pairs of inputs holds and not r,
// and comes back on r, guarded, when any of k2 other pairs holds (on r
// alone, unguarded, without them): a sum of k pairs has 2^k - 1 products
// at -O0, k at -O1.
std::string paires(int k1, int k2 = 0) {
  std::string entrees;
  std::string aller = somme_de_paires(k1, "a", "b", entrees), retour = somme_de_paires(k2, "c", "d", entrees);
  return "Name: g Input:" + entrees + " \"r\" : bool EndInput: Output: \"o\" : bool EndOutput:\n"
         "Step: IS: 1 0 0 Action: 0 \"N\" : \"1\" EndAction: NS: 2 1 0 EndStep:\n"
         "Transition: 1 1 1000 FR: (0) TO: (1) : \"(" + aller + ") and not r\",\n"
         "  2 2 1000 FR: (1) TO: (0) : \"" + (k2 ? "(" + retour + ") : r" : "r") + "\" EndTransition:\n"
         "Link: EndLinkTable: Assertion: EndAssertion:\n";
}

// The count stops at the first sum that takes the text past the bound: the
// message names the largest sum counted, with its own count.
std::string refus(const std::string& cible, const std::string& plus_grande, const std::string& produits) {
  return "ERROR: at -O0 the " + cible + " target would write more than 500000 products (" + plus_grande +
         " alone " + produits + "); -O1 writes the same behaviour in a shorter sum !!!" + casse;
}

struct cas_produits {
  std::string quoi, texte;
  std::vector<std::string> options;
  std::string refus;                  // "" when the run writes its files
  std::vector<std::string> fichiers;  // the extensions it writes, or must not write
};

}  // namespace

TEST(TarvekProduits, TheFirstTargetPastTheBoundStopsTheRunBeforeAnyFile) {
  const std::string cycle = familles_gt::cycle(20), equ = "EQU_MODE demande\n";
  const cas_produits table[] = {
      // The force conditions and BLIF's whole widening stay short, the
      // next-state functions of C double with each step: the first holds
      // 2^19 products.
      {"C", cycle, {"-blif", "-esterel", "-intern", "-c", "-ino"}, refus("C", "X1next", "524288"),
       {".blif", ".strl", ".fba", ".c", ".h", ".ino"}},
      {"sc", cycle, {"-sc", "-c"}, refus("sc", "X1next", "524288"), {".sc", ".c"}},
      {"documentation", cycle, {"-doc", "-O0"}, refus("documentation", "X1next", "524288"), {".doc"}},
      {"short targets", cycle, {"-blif", "-esterel", "-intern"}, "", {".blif", ".strl", ".fba"}},
      {"-O1", cycle, {"-c", "-ino", "-O1"}, "", {".c", ".h", ".ino"}},
      // X1next holds 327 678 products, X2next 262 143: the second passes
      // the bound, the first is named. With one pair fewer on the way
      // back the text stays below it.
      {"largest before the bound", paires(17, 16), {"-c"}, refus("C", "X1next", "327678"), {".c"}},
      {"below the bound", paires(17, 15), {"-c"}, "", {".c", ".h"}},
      // A sum past every count: the first of the cycle of 65.
      {"past every count", familles_gt::cycle(65), {"-sc", "-c"},
       refus("sc", "X1next", "more than 18446744073709551613"), {".sc", ".c"}},
      {"equational", paires(20), {"-equational", "-c", "-vune", "-lustre"},
       refus("Lustre", "X1_Reset_notr", "1048575"), {".c", ".h", ".vune", ".lus"}},
      {"node networks", paires(20), {"-equational", "-c", "-ino", "-blif", "-vhdl"}, "",
       {".c", ".h", ".ino", ".blif", ".vhd"}},
  };
  for (auto const& c : table) {
    SCOPED_TRACE(c.quoi);
    std::string d = scratch_dir("tarvek_produits/" + c.quoi);
    write_file(d + "/g.gt", c.texte);
    // A file of an earlier run stays as it was after a refusal.
    write_file(d + "/g.c", "earlier run");
    std::vector<std::string> args = {"g.gt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    run_result r = tarvek(d, args);
    bool equationnel = c.options.front() == "-equational";
    if (c.refus.empty()) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      for (auto const& e : c.fichiers) EXPECT_NE(read_file(d + "/g" + e), e == ".c" ? "earlier run" : "") << e;
      continue;
    }
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, (equationnel ? equ : par_situations) + c.refus);
    for (auto const& e : c.fichiers) {
      if (e != ".c") {
        EXPECT_FALSE(file_exists(d + "/g" + e)) << e;
      }
    }
    EXPECT_EQ(read_file(d + "/g.c"), "earlier run");
    std::string log = read_file(d + "/g.log");
    EXPECT_NE(log.find("  NOM MODULE : "), std::string::npos);
    EXPECT_EQ(log.find("CPU computing time"), std::string::npos);
  }
}

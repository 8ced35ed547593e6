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

// A transition that any of twenty pairs of inputs fires: its sum has
// 2^20 - 1 products at -O0, twenty at -O1.
std::string paires() {
  std::string entrees, somme;
  for (int i = 1; i <= 20; ++i) {
    std::string n = std::to_string(i);
    entrees += " \"a" + n + "\" : bool \"b" + n + "\" : bool";
    somme += (i > 1 ? " or a" : "a") + n + " and b" + n;
  }
  return "Name: g Input:" + entrees + " \"r\" : bool EndInput: Output: \"o\" : bool EndOutput:\n"
         "Step: IS: 1 0 0 Action: 0 \"N\" : \"1\" EndAction: NS: 2 1 0 EndStep:\n"
         "Transition: 1 1 1000 FR: (0) TO: (1) : \"(" + somme + ") and not r\",\n"
         "  2 2 1000 FR: (1) TO: (0) : \"r\" EndTransition:\n"
         "Link: EndLinkTable: Assertion: EndAssertion:\n";
}

std::string refus(const std::string& cible, const std::string& total, const std::string& plus_grande,
                  const std::string& produits) {
  return "ERROR: at -O0 the " + cible + " target would write " + total + " products (" + plus_grande +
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
  const std::string plus = "more than 18446744073709551613";
  const cas_produits table[] = {
      // The force conditions and BLIF's whole widening stay short, the
      // next-state functions of C double with each step.
      {"C", cycle, {"-blif", "-esterel", "-intern", "-c", "-ino"},
       refus("C", "2097169", "X20next", "1048575"),
       {".blif", ".strl", ".fba", ".c", ".h", ".ino"}},
      {"sc", cycle, {"-sc", "-c"}, refus("sc", "16777466", "X20next", "1048575"), {".sc", ".c"}},
      {"documentation", cycle, {"-doc", "-O0"}, refus("documentation", "2099507", "X20next", "1048575"),
       {".doc"}},
      {"short targets", cycle, {"-blif", "-esterel", "-intern"}, "", {".blif", ".strl", ".fba"}},
      {"-O1", cycle, {"-c", "-ino", "-O1"}, "", {".c", ".h", ".ino"}},
      // Past every count: the total of the cycle of 64 is before its last
      // sum, the largest; the first sum of the cycle of 65 is, which names
      // it whatever follows.
      {"total past every count", familles_gt::cycle(64), {"-c"}, refus("C", plus, "X64next", plus), {".c"}},
      {"first sum past every count", familles_gt::cycle(65), {"-sc", "-c"}, refus("sc", plus, "X1next", plus),
       {".sc", ".c"}},
      {"documentation past every count", familles_gt::cycle(65), {"-doc"},
       refus("documentation", plus, "X1next", plus), {".doc"}},
      {"equational", paires(), {"-equational", "-c", "-vune", "-lustre"},
       refus("Lustre", "2097232", "X1_Reset_notr", "1048575"), {".c", ".h", ".vune", ".lus"}},
      {"node networks", paires(), {"-equational", "-c", "-ino", "-blif", "-vhdl"}, "",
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

// The names already meaningful in the VHDL packages of the Altera forms,
// drawn by scripts/tire_noms.py from what Debian 12 installs
// (ghdl 2.0): see that script for how.
// Names that begin with two underscores, or with one and a capital, are
// refused by rule and left out.
#include "noms_environnements.h"

#include <iterator>

// What the use clauses of the Altera forms make visible.
const std::set<std::string>& noms_ieee() {
  static const char* const tirage[] = {
      "binary_read", "binary_write", "bread", "bwrite", "conv_integer", "falling_edge", "hex_read",
      "hex_write", "hread", "hwrite", "is_x", "length", "maximum", "octal_read", "octal_write",
      "oread", "owrite", "read", "resolved", "rising_edge", "shl", "shr", "std_logic",
      "std_logic_vector", "std_ulogic", "std_ulogic_vector", "to_01", "to_binary_string", "to_bit",
      "to_bit_vector", "to_bitvector", "to_bstring", "to_bv", "to_hex_string", "to_hstring",
      "to_octal_string", "to_ostring", "to_slv", "to_std_logic_vector", "to_std_ulogic_vector",
      "to_stdlogicvector", "to_stdulogic", "to_stdulogicvector", "to_sulv", "to_ux01", "to_x01",
      "to_x01z", "ux01", "ux01z", "write", "x01", "x01z",
  };
  static const std::set<std::string> noms(std::begin(tirage), std::end(tirage));
  return noms;
}

// The names of every requested target, checked in the order of the
// writers before the first file is opened: a run that a target's language
// would refuse ends with the message of the first name it cannot hold,
// and no target file is written.
#include "g_messages.h"
#include "tarvek_cibles.h"
#include "tarvek_table_cibles.h"
#include "verif_noms_cibles.h"

// A target whose mode writes no file (the sc netlist, the BRIMOT file and
// the state-change file in the equational mode) has no names to check; nor
// has the documentation, which a human reads.
void verifie_noms_cibles(const contexte_cibles& ctx) {
  noms_automate n =
      ctx.fba ? noms_automate_de(*ctx.fba) : noms_automate_de(*ctx.automate, ctx.module);
  for (auto const& c : table_cibles) {
    if (!*c.flag || !ecrivain_du_mode(c) || !c.verif_noms) continue;
    std::string message = c.verif_noms(ctx, n);
    if (!message.empty()) arrete_sur_message(message);
  }
}

// A reader of the Lustre nodes that tarvek writes, for want of a Lustre
// compiler here: it reads the text as the language's grammar and type
// rules would, for the part of the language that the writers use, and
// says what a compiler would refuse ("" when nothing).
//  - Grammar: one node, "node" name "(" declarations ")" "returns" "("
//    declarations ")" [";"], an optional "var" declarations ";", then
//    "let" equations "tel"; an equation is name "=" expression ";", an
//    expression is built of names, true, false, integers, brackets, not,
//    and, or, xor, pre and ->. Comments --, (* *) and /* */.
//  - Names: a reserved word of Lustre is no name; every name is declared
//    once; a name used is declared; every output and local is defined by
//    exactly one equation and no input is; the returns clause has at least
//    one output.
//  - Types: a bool variable gets a bool, never an int (0 and 1 are
//    integers: the constants are true and false); not, and, or and xor
//    take bools.
//  - The first instant: pre stands only on the right of ->, and a register
//    "X= true|false-> pre(Xnext);" reads its own next state.
//  - Causality: no variable depends on itself but through pre.
#ifndef TARVEK_TESTS_VERIF_LUSTRE_H
#define TARVEK_TESTS_VERIF_LUSTRE_H

#include <string>

std::string verif_lustre(const std::string& texte);

#endif

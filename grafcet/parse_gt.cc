// The parser object of the .gt reader and the glue between the generated
// parser, the scanner and the log.
#include "parse_gt.h"

#include <iostream>

#include "gt_grammar.hh"
#include "lex.gt.h"

class_gt_parser* pgt_parser = nullptr;

class_gt_parser::class_gt_parser()
    : explain(0), log(nullptr), lexer(nullptr), result(nullptr), code_lu(0), ligne_lue(1) {
  pgt_parser = this;
}

int class_gt_parser::parse(std::fstream& log, int explain) {
  this->log = &log;
  this->explain = explain;
  code_lu = 0;
  ligne_lue = 1;
  lieu_erreur.clear();
  return gtparse();
}

// The token's text is read from the scanner by the rules themselves.
int gtlex(GTSTYPE*) {
  class_gt_parser* p = pgt_parser;
  p->code_lu = p->lexer->yylex();
  if (p->code_lu != 0) p->ligne_lue = p->lexer->ligne();
  return p->code_lu;
}

// The parser stops at the token it read last: the error's own token names
// mean nothing to the writer of the file, its text and line do. The end of
// the file is placed at the line of the last token.
static std::string lieu(class_gt_parser const& p) {
  if (!p.lexer) return "";
  std::string ligne = "line " + std::to_string(p.ligne_lue);
  if (p.code_lu == 0) return ligne + ", at the end of the file";
  return ligne + ", at \"" + p.lexer->sautes() + p.lexer->YYText() + "\"";
}

void gterror(const char* msg) {
  std::cerr << msg << std::endl;
  if (pgt_parser) pgt_parser->lieu_erreur = lieu(*pgt_parser);
}

void gt_debuger_law(int g, int a, const char* msg, int explain, std::ostream& os) {
  if (!explain) return;
  os << g;
  if (a != 1) os << "," << a;
  os << " --> " << msg << std::endl;
}

// The names of the tokens as the grammar spells them, for the codes that
// have one here; every other code answers "OTHER".
std::string type_lexeme(int code) {
  // Codes 258 to 304 in order; the empty entries are the codes of "ES:",
  // "EIS:", "SES:", "SEIS:", "Conv:" and "Div:".
  static const char* const noms[] = {
      "I_S", "N_S", "M_S", "B_M_S", "E_M_S", "", "", "", "", "DEUX_POINTS", "VIRGULE", "O_R",
      "A_N_D", "N_O_T", "P_R_E", "PARENTHESE_OUVRANTE", "PARENTHESE_FERMANTE", "NAME", "INPUT",
      "ENDINPUT", "OUTPUT", "ENDOUTPUT", "STEP", "ENDSTEP", "ACTION", "ENDACTION", "TRANSITION",
      "ENDTRANSITION", "TO", "FROM", "LIGNE", "ENDLIGNE", "LINK", "ENDLINKTABLE", "BEGINLINK", "",
      "", "ENDLINK", "ASSERTION", "ENDASSERTION", "IDENTS", "IDENTT", "NUMBER", "WORD", "STRING",
      "BOOL", "EVENT"};
  if (code < 258 || code > 304 || !*noms[code - 258]) return "OTHER";
  return noms[code - 258];
}

// The reader of .gt files: the parser object that the front end makes once
// per run, and the functions through which the generated parser reaches the
// scanner, the log and the grafcet being built.
#ifndef TARVEK_PARSE_GT_H
#define TARVEK_PARSE_GT_H

#include <fstream>
#include <ostream>
#include <string>

#include "gt_norm.h"

class gtFlexLexer;

class class_gt_parser {
 public:
  int explain;
  std::fstream* log;
  gtFlexLexer* lexer;    // set by the caller before parse; not owned
  tpen_fichier* result;  // the grafcet being built; never released here
  int code_lu;           // the code of the last token read, 0 at the end
  int ligne_lue;         // the line of the last token read before the end
  // After a failed parse, the line that says where the reader stopped: the
  // line number and the text of the token it could not take, with the
  // characters that no token holds skipped just before it on its line.
  std::string lieu_erreur;

  class_gt_parser();
  // 0: the whole text was accepted and `result` holds the grafcet;
  // 1: syntax error (one line on std::cerr); 2: out of stack or memory.
  int parse(std::fstream& log, int explain);
};

// The parser made last: the generated parser and its actions go through it.
extern class_gt_parser* pgt_parser;

int gtparse();
void gterror(const char* msg);
void gt_debuger_law(int g, int a, const char* msg, int explain, std::ostream& os);
std::string type_lexeme(int code);

#endif

// The parser object that the condition grammar fills.
#ifndef TARVEK_BDD_PARSER_H
#define TARVEK_BDD_PARSER_H

#include <cstddef>
#include <string>

#include "bdd_handle.h"

class bddpp_manager;

// One parse of a condition text (see Parse_expression).
class class_exp_bdd_parser {
 public:
  explicit class_exp_bdd_parser(bddpp_manager* manager);
  ~class_exp_bdd_parser();
  class_exp_bdd_parser(class_exp_bdd_parser const&) = delete;
  class_exp_bdd_parser& operator=(class_exp_bdd_parser const&) = delete;

  int parse(std::string const& text);
  bdd bddexpression() const { return *result; }
  int prio() const { return prio_value; }

  bddpp_manager* manager;
  std::string text;
  size_t read;  // where the lexer goes on in text
  std::string token;
  int prio_value;
  bdd* result;
  std::string unread;   // what follows the accepted condition
  std::string unknown;  // the name that no variable holds, where the parse stopped
};

extern class_exp_bdd_parser* pexp_bdd_parser;

#endif

// The option window driven in-process under a real X server: timeouts set
// the boxes and fire the buttons as a user would, and the flags that come
// back are checked. Run through xvfb-run.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "tarvek.h"
#include "wintarvek_interface.h"

namespace {


// What the user does once the window is up, run from a timeout so that the
// window's own polling loop is the one that sees the clicks.
struct session {
  std::function<void(wintarvek_interface*, std::string&)> act;
  wintarvek_interface* ui = nullptr;
  std::string* base = nullptr;
};

void fire(void* p) {
  auto* s = static_cast<session*>(p);
  s->act(s->ui, *s->base);
}

wintarvek_interface* run_window(std::string& base, std::function<void(wintarvek_interface*, std::string&)> act) {
  static int argc = 1;
  static char name[] = "tarvek";
  static char* argv[] = {name, nullptr};
  remet_options();
  session s;
  s.act = std::move(act);
  s.base = &base;
  // The interface only exists once the run has built it: the timeout looks it
  // up through the pointer the run fills in.
  Fl::add_timeout(0.3, fire, &s);
  wintarvek_run(&argc, argv, base, &s.ui);
  s.ui->window->hide();
  Fl::check();
  return s.ui;
}

void click(Fl_Widget* w) { w->do_callback(); }

void toggle(Fl_Check_Button* b) {
  b->value(!b->value());
  b->do_callback();
}

TEST(OptionWindow, EachBoxSetsItsFlags) {
  struct Case {
    const char* box;
    std::function<Fl_Check_Button*(wintarvek_interface*)> pick;
    std::vector<int*> set;
  } cases[] = {
      {"blif", [](wintarvek_interface* u) { return u->blif_button; }, {&blif_mode}},
      {"vune", [](wintarvek_interface* u) { return u->vune_button; }, {&vune_mode}},
      {"c", [](wintarvek_interface* u) { return u->c_button; }, {&c_mode}},
      {"ino", [](wintarvek_interface* u) { return u->ino_button; }, {&ino_mode}},
      {"vhdl", [](wintarvek_interface* u) { return u->vhdl_button; }, {&vhdl_mode}},
      {"documentation", [](wintarvek_interface* u) { return u->doc_button; }, {&doc_mode}},
      {"altera", [](wintarvek_interface* u) { return u->altera_button; }, {&vhdl_mode, &altera_mode}},
      {"sc", [](wintarvek_interface* u) { return u->sc_button; }, {&sc_mode}},
      {"esterel", [](wintarvek_interface* u) { return u->esterel_button; }, {&esterel_mode}},
      {"lustre", [](wintarvek_interface* u) { return u->lustre_button; }, {&lustre_mode}},
      {"brimot", [](wintarvek_interface* u) { return u->brimot_button; }, {&brimot_mode}},
      {"pelzo", [](wintarvek_interface* u) { return u->simul_button; }, {&simul_mode}},
      {"optimisation", [](wintarvek_interface* u) { return u->optimisation_button; }, {&optimisation_mode}},
      {"noarrange", [](wintarvek_interface* u) { return u->noarrange_button; }, {&noarrange_mode}},
      {"explain", [](wintarvek_interface* u) { return u->explain_button; }, {&explain_mode}},
      {"step", [](wintarvek_interface* u) { return u->step_button; }, {&step_mode}},
      {"noipcheck", [](wintarvek_interface* u) { return u->noipcheck_button; }, {&no_interpreted_parallelism_check_mode}},
  };
  for (auto const& c : cases) {
    std::string base;
    wintarvek_interface* ui = run_window(base, [&](wintarvek_interface* u, std::string& b) {
      b = "/tmp/x";
      toggle(c.pick(u));
      click(u->compile_button);
    });
    EXPECT_EQ(base, "/tmp/x") << c.box;
    EXPECT_EQ(c.pick(ui)->value(), 1) << c.box << ": the box keeps its state";
    for (int i = 0; i < 20; ++i) {
      int* f = tarvek_option_flags[i];
      bool expected = false;
      for (int* s : c.set) expected = expected || s == f;
      int want = !expected ? 0 : (f == &optimisation_mode ? 2 : 1);
      EXPECT_EQ(*f, want) << c.box << " flag #" << i;
    }
  }
}

TEST(OptionWindow, ModeBoxesAreExclusive) {
  struct Case {
    const char* name;
    std::vector<bool> clicks;  // true: equational, false: reachable
    int equ;
  } cases[] = {
      {"default", {}, 0},
      {"equational", {true}, 1},
      {"equational twice", {true, true}, 1},
      {"back to reachable", {true, false}, 0},
      {"reachable twice", {false, false}, 0},
  };
  for (auto const& c : cases) {
    std::string base;
    wintarvek_interface* ui = run_window(base, [&](wintarvek_interface* u, std::string& b) {
      b = "g";
      for (bool eq : c.clicks) toggle(eq ? u->equational_button : u->reachable_button);
      click(u->compile_button);
    });
    EXPECT_EQ(equ_mode, c.equ) << c.name;
    EXPECT_EQ(ui->equational_button->value(), c.equ) << c.name;
    EXPECT_EQ(ui->reachable_button->value(), 1 - c.equ) << c.name;
  }
}

TEST(OptionWindow, StartsWithVersionAndReachableMode) {
  std::string base;
  wintarvek_interface* ui = run_window(base, [](wintarvek_interface* u, std::string& b) {
    b = "g";
    click(u->compile_button);
  });
  EXPECT_STREQ(ui->version_output->value(), TARVEK_VERSION);
  EXPECT_STREQ(ui->window->label(), "tarvek");
  for (int* f : tarvek_option_flags) EXPECT_EQ(*f, 0);
}

// Closes whatever modal box is up, then goes on with the next action.
void close_modal_then(void* p) {
  if (Fl_Window* m = Fl::modal()) m->hide();
  fire(p);
}

TEST(OptionWindow, CompileWithoutFileAsksAgainAndClosingReadsNoFlag) {
  std::string base = "stale";
  session* later = new session;
  wintarvek_interface* ui = run_window(base, [later](wintarvek_interface* u, std::string& b) {
    // After the "FILE NOT SELECTED!" box is closed, the user ticks a box and
    // closes the window: the flags are not read.
    later->ui = u;
    later->base = &b;
    later->act = [](wintarvek_interface* u2, std::string&) {
      toggle(u2->c_button);
      u2->window->hide();
    };
    Fl::add_timeout(0.3, close_modal_then, later);
    click(u->compile_button);
  });
  EXPECT_EQ(base, "");
  EXPECT_EQ(ui->c_button->value(), 1);
  EXPECT_EQ(c_mode, 0);
  delete later;
}

TEST(OptionWindow, AboutBoxThenCompile) {
  std::string base;
  session* later = new session;
  run_window(base, [later](wintarvek_interface* u, std::string& b) {
    later->ui = u;
    later->base = &b;
    later->act = [](wintarvek_interface* u2, std::string& b2) {
      b2 = "after_about";
      click(u2->compile_button);
    };
    Fl::add_timeout(0.3, close_modal_then, later);
    click(u->about_button);
  });
  EXPECT_EQ(base, "after_about");
  delete later;
}

std::string source_file(const std::string& name) {
  std::ifstream in(std::string(TARVEK_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Steps taken one after the other from timeouts, each in whatever modal
// loop runs when it fires (the file chooser's, a message box's): the next
// is scheduled before the current one may open a loop of its own.
struct steps {
  std::vector<std::function<void()>> list;
  size_t next = 0;
};

void take_step(void* p) {
  auto* s = static_cast<steps*>(p);
  if (s->next >= s->list.size()) return;
  auto& step = s->list[s->next++];
  if (s->next < s->list.size()) Fl::add_timeout(0.3, take_step, s);
  step();
}

template <class W>
W* find_child(Fl_Group* g, const char* label = nullptr) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (auto* w = dynamic_cast<W*>(c))
      if (!label || (w->label() && std::string(w->label()) == label)) return w;
    if (Fl_Group* sub = c->as_group())
      if (W* w = find_child<W>(sub, label)) return w;
  }
  return nullptr;
}

// Every label that the modal window shows, one a line.
void labels_of(Fl_Group* g, std::string& out) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label()) out += std::string(c->label()) + "\n";
    if (Fl_Group* sub = c->as_group()) labels_of(sub, out);
  }
}

// The boxes that Load and Compile && Quit show, as the user reads them, and
// what each leaves loaded; the guide's table of messages quotes each text.
TEST(OptionWindow, LoadAndCompileBoxesSayWhatTheGuideQuotes) {
  struct Case {
    const char* name;
    const char* chosen;  // typed into the chooser and confirmed; nullptr: Cancel
    bool compile;        // Compile && Quit instead of Load
    std::string quoted;  // the text that the guide quotes; empty: no box
    std::string shown;   // the lines of the box from that text on
    std::string base_after;
  } cases[] = {
      {"chooser cancelled", nullptr, false, "FILE NOT FOUND!", "FILE NOT FOUND!\n", "before"},
      {"a path without .gt", "/tmp/plan", false, "ERROR IN LOADING FILE:",
       "ERROR IN LOADING FILE:\n/tmp/plan\n", "/tmp/plan"},
      {"a chart in a folder named .gt", "/tmp/dir.gt/plan.gt", false, "", "", "/tmp/dir.gt/plan"},
      {"compile before any load", nullptr, true, "FILE NOT SELECTED!", "FILE NOT SELECTED!\n", ""},
  };
  const std::string guide = source_file("docs/guide.md");
  const size_t messages = guide.find("## 4. Messages");
  ASSERT_NE(messages, std::string::npos);
  for (auto const& c : cases) {
    std::string seen = "(no box)";
    steps s;
    wintarvek_interface* ui = nullptr;
    if (!c.compile)
      s.list.push_back([&] {
        Fl_Group* chooser = Fl::modal();
        ASSERT_NE(chooser, nullptr);
        Fl_File_Input* name = find_child<Fl_File_Input>(chooser);
        Fl_Button* button = c.chosen ? find_child<Fl_Return_Button>(chooser)
                                     : find_child<Fl_Button>(chooser, fl_cancel);
        ASSERT_TRUE(name && button) << "not the file chooser";
        if (c.chosen) name->value(c.chosen);
        button->do_callback();
      });
    s.list.push_back([&] {
      // The option window is modal itself: a box is a modal window other than it.
      Fl_Window* box = Fl::modal();
      if (box && box != ui->window) {
        seen.clear();
        labels_of(box, seen);
        box->hide();
      }
      ui->window->hide();
    });
    std::string base;
    run_window(base, [&](wintarvek_interface* u, std::string& b) {
      ui = u;
      if (!c.compile) b = "before";
      Fl::add_timeout(0.3, take_step, &s);
      click(c.compile ? u->compile_button : u->load_button);
    });
    // A step that never came must not fire in the next case's window.
    Fl::remove_timeout(take_step, &s);
    EXPECT_EQ(base, c.base_after) << c.name;
    if (c.quoted.empty()) {
      EXPECT_EQ(seen, "(no box)") << c.name;
    } else {
      EXPECT_NE(seen.find(c.shown), std::string::npos) << c.name << ": " << seen;
      EXPECT_NE(guide.find("| `" + c.quoted + "`", messages), std::string::npos) << c.name;
    }
    if (c.chosen) {
      EXPECT_STREQ(ui->file_output->value(), c.chosen) << c.name;
    }
  }
}

// The flags that each option of the command line sets, and to what: read
// from the driver's table of options, the flags being named as tarvek.h
// declares them, in the order of tarvek_option_flags.
std::map<std::string, std::map<int*, int>> flags_of_options() {
  std::map<std::string, int*> flag;
  std::istringstream header(source_file("frontend/tarvek.h"));
  size_t i = 0;
  for (std::string l; std::getline(header, l);)
    if (l.rfind("extern int ", 0) == 0 && l.find('*') == std::string::npos && i < 20)
      flag[l.substr(11, l.find(';') - 11)] = tarvek_option_flags[i++];
  EXPECT_EQ(i, 20u);
  std::map<std::string, std::map<int*, int>> options;
  const std::string driver = source_file("frontend/tarvek.cc");
  // Entries read by hand: std::regex draws false warnings from the
  // sanitized build's compiler.
  std::istringstream lines(driver);
  for (std::string l; std::getline(lines, l);) {
    size_t b = l.find("{\"-");
    if (b == std::string::npos || l.find("}", b) == std::string::npos) continue;
    std::istringstream fields(l.substr(b + 1, l.find('}', b) - b - 1));
    std::vector<std::string> f;
    for (std::string x; std::getline(fields, x, ',');) {
      x.erase(0, x.find_first_not_of(' '));
      f.push_back(x);
    }
    if (f.size() != 4 || f[1].rfind("&", 0) != 0) continue;
    auto& set = options[f[0].substr(1, f[0].size() - 2)];
    set[flag.at(f[1].substr(1))] = std::stoi(f[2]);
    if (f[3] != "nullptr") set[flag.at(f[3].substr(1))] = 1;
  }
  return options;
}

// Each row of the guide's table of the window: ticking the box that it
// names sets exactly the flags of the option that it gives, as the command
// line would.
TEST(OptionWindow, EachBoxOfTheGuideSetsTheFlagsOfItsOption) {
  const std::map<std::string, std::map<int*, int>> options = flags_of_options();
  ASSERT_TRUE(options.count("-altera"));
  const std::string guide = source_file("docs/guide.md");
  const size_t section = guide.find("## 6. The option window");
  ASSERT_NE(section, std::string::npos);
  std::istringstream rows(guide.substr(section));
  int n = 0;
  for (std::string l; std::getline(rows, l);) {
    if (l.rfind("| \"", 0) != 0) continue;
    ++n;
    const std::string label = l.substr(3, l.find('"', 3) - 3);
    const std::string last = l.substr(l.rfind(" | "));
    const size_t q = last.find("`-");
    const std::string option = q == std::string::npos ? "" : last.substr(q + 1, last.find('`', q + 1) - q - 1);
    ASSERT_TRUE(option.empty() || options.count(option)) << l;
    std::map<int*, int> expected;
    if (!option.empty()) expected = options.at(option);
    bool found = true;
    std::string base;
    run_window(base, [&](wintarvek_interface* u, std::string& b) {
      b = "g";
      Fl_Check_Button* box = find_child<Fl_Check_Button>(u->window, label.c_str());
      found = box != nullptr;
      if (box) toggle(box);
      click(u->compile_button);
    });
    EXPECT_TRUE(found) << "no box \"" << label << "\"";
    for (int* f : tarvek_option_flags) {
      auto e = expected.find(f);
      EXPECT_EQ(*f, e == expected.end() ? 0 : e->second) << label << " (" << option << ")";
    }
  }
  EXPECT_GT(n, 0);
}

}  // namespace

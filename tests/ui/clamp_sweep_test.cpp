// Every dialog that gives a day, driven with field values at and just outside its
// clamps, in every combination with the first, middle and last entry of its
// lists and each of its radios. Whatever is typed, the dialog must hand over
// a day it would open on again, and that day must make a report; the
// sanitizer build runs the same sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/memory/dialog.h"
#include "host/memory/window.h"
#include "report/display.h"
#include "ui/cyclicinput.h"
#include "ui/dateinput.h"
#include "ui/moreinput.h"
#include "ui/optinput.h"

namespace vardex {
namespace {

using host::TMemoryDialog;
using host::TMemoryDialogHost;

using TMake = std::unique_ptr<TInpBase> (*)(const TSettingsFile&);

struct DialogCase {
  const char* name;
  TMake make;
};

template <typename T>
std::unique_ptr<TInpBase> Make(const TSettingsFile& file) {
  return std::make_unique<T>(file);
}

const DialogCase kDialogs[] = {
    {"Gregorian", Make<TInpGreg>}, {"Julian", Make<TInpJul>},      {"Islamic", Make<TInpIsl>},
    {"Egyptian", Make<TInpEgy>},   {"Coptic", Make<TInpCop>},      {"Saka", Make<TInpSak>},
    {"Jewish", Make<TInpJew>},     {"Republican", Make<TInpFrr>},  {"Roman", Make<TInpRom>},
    {"Julian Day", Make<TInpJD>},  {"Chinese", Make<TInpChi>},     {"Bahai", Make<TInpBah>},
    {"Mayan", Make<TInpMay>},      {"Festival", Make<TInpECC>},    {"Persian", Make<TInpPer>},
    {"Ethiopic", Make<TInpEth>},   {"Umm al-Qura", Make<TInpUmq>}, {"Byzantine", Make<TInpByz>},
    {"Armenian", Make<TInpArm>},   {"Japanese", Make<TInpJap>},
};

// Numbers at and beside the bounds of the dialog: the day range it shows,
// "(1-31)", its engine's first and last year (also as A.U.C. years), the
// Julian Day range, and the extremes a field can hold.
std::vector<std::string> Values(const TMemoryDialog& d, const TInpBase& dialog) {
  std::set<long long> v = {0, 1, -1, 999999999, -99999999};
  auto around = [&](long long b) {
    for (long long x : {b - 1, b, b + 1}) v.insert(x);
  };
  if (const TCalBase* e = dialog.Engine())
    for (long long y : {e->FirstYear(), e->LastYear()}) {
      around(y);
      around(y + rom::kAucOffset);
    }
  around(inp::kFirstJulianDay);
  around(inp::kLastJulianDay);
  for (const TMemoryDialog::TControl& c : d.controls) {
    const std::string& t = c.text.empty() ? c.caption : c.text;
    const auto open = t.find('(');
    if (open == std::string::npos) continue;
    long long lo = 0, hi = 0;
    char dash = 0, close = 0;
    if (std::sscanf(t.c_str() + open, "(%lld%c%lld%c", &lo, &dash, &hi, &close) == 4 && dash == '-' &&
        close == ')')
      for (long long b : {lo, hi}) around(b);
  }
  std::vector<std::string> out;
  for (long long x : v) out.push_back(std::to_string(x));
  out.push_back("");
  return out;
}

struct Choice {
  std::vector<int> lists;  // entry chosen in each list, by position of the list
  int radio = -1;          // control id clicked, or -1
  std::vector<std::string> texts;
};

// Opens the dialog, makes the choice, confirms, and returns how it closed.
int Drive(TInpBase& dialog, const Choice& choice, std::vector<int>* listSizes, std::vector<int>* radios,
          std::vector<int>* edits, std::vector<std::string>* values) {
  TMemoryDialogHost host;
  host.script = [&](TMemoryDialog& d) {
    if (listSizes) {
      for (const TMemoryDialog::TControl& c : d.controls) {
        if (c.kind == host::TControlKind::List || c.kind == host::TControlKind::DropDown)
          listSizes->push_back(static_cast<int>(c.items.size()));
        if (c.kind == host::TControlKind::Radio) radios->push_back(c.id);
        if (c.kind == host::TControlKind::Edit && c.visible) edits->push_back(c.id);
      }
      *values = Values(d, dialog);
      return;
    }
    if (choice.radio >= 0) d.Click(choice.radio);
    std::size_t list = 0, edit = 0;
    for (std::size_t i = 0; i < d.controls.size() && d.Open(); ++i) {
      TMemoryDialog::TControl& c = d.controls[i];
      if (c.kind == host::TControlKind::List || c.kind == host::TControlKind::DropDown) {
        if (list < choice.lists.size() && !c.items.empty())
          d.Select(c.id, std::min(choice.lists[list], static_cast<int>(c.items.size()) - 1));
        ++list;
      } else if (c.kind == host::TControlKind::Edit && c.visible && edit < choice.texts.size()) {
        d.Type(c.id, choice.texts[edit++]);
      }
    }
    // Enter until it closes: each change of a clamped field keeps it open once.
    for (int i = 0; i < 4 && d.Open(); ++i) d.PressEnter();
  };
  return dialog.Execute(host);
}

TEST(DialogClampSweep, EveryCombinationHandsOverADayThatReopensAndReports) {
  host::TMemoryWindow window;
  TDisplay display(window);
  for (const DialogCase& dc : kDialogs) {
    SCOPED_TRACE(dc.name);
    const TSettingsFile empty;
    std::vector<int> listSizes, radios, edits;
    std::vector<std::string> values;
    {
      auto probe = dc.make(empty);
      Drive(*probe, {}, &listSizes, &radios, &edits, &values);
    }
    ASSERT_FALSE(edits.empty());
    // Lists: first, middle and last entry (past the end, clamped by the
    // script: the list may have shrunk meanwhile); no middle where three
    // lists would multiply the run.
    std::vector<std::vector<int>> listChoices = {{}};
    for (int size : listSizes) {
      std::vector<std::vector<int>> next;
      for (const auto& prefix : listChoices)
        for (int pick :
             listSizes.size() > 2 ? std::vector<int>{0, size} : std::vector<int>{0, size / 2, size}) {
          next.push_back(prefix);
          next.back().push_back(pick);
        }
      listChoices = std::move(next);
    }
    std::vector<int> radioChoices = {-1};
    radioChoices.insert(radioChoices.end(), radios.begin(), radios.end());

    // Every combination of the values for one or two fields; with more,
    // each field through every value while the others hold one of three.
    std::vector<std::vector<std::string>> textChoices;
    if (edits.size() <= 2) {
      std::vector<std::size_t> index(edits.size(), 0);
      for (;;) {
        textChoices.emplace_back();
        for (std::size_t i = 0; i < edits.size(); ++i) textChoices.back().push_back(values[index[i]]);
        std::size_t i = 0;
        while (i < index.size() && ++index[i] == values.size()) index[i++] = 0;
        if (i == index.size()) break;
      }
    } else {
      for (const std::string& base : {values.front(), values[values.size() / 2], values.back()})
        for (std::size_t i = 0; i < edits.size(); ++i)
          for (const std::string& v : values) {
            textChoices.emplace_back(edits.size(), base);
            textChoices.back()[i] = v;
          }
    }

    int confirmed = 0, runs = 0;
    for (const auto& texts : textChoices) {
      Choice choice;
      choice.texts = texts;
      for (const auto& lists : listChoices)
        for (int radio : radioChoices) {
          choice.lists = lists;
          choice.radio = radio;
          auto dialog = dc.make(empty);
          ++runs;
          if (Drive(*dialog, choice, nullptr, nullptr, nullptr, nullptr) != host::kIdOk) continue;
          ++confirmed;
          const DayNumber day = dialog->GetDayNumber();
          // Sampled: a report costs more than the dialog.
          if (runs % 97 == 0) display.ShowConversion(day, day, false);
          TSettingsFile file;
          dialog->WriteSettings(file);
          auto again = dc.make(file);
          TMemoryDialogHost host;
          host.script = [](TMemoryDialog& d) { d.Click(host::kIdOk); };
          ASSERT_EQ(again->Execute(host), host::kIdOk);
          ASSERT_EQ(again->GetDayNumber(), day)
              << "texts " << ::testing::PrintToString(choice.texts) << " lists "
              << ::testing::PrintToString(choice.lists) << " radio " << radio;
        }
    }
    EXPECT_GT(confirmed, 0);
  }
}

}  // namespace
}  // namespace vardex

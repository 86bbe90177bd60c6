// File ▸ Check GEDCOM file...: the dates of a GEDCOM file in a table that
// sorts by its heads, the rows with a problem marked. OK (or a row
// double-clicked) gives the report of the row's day, its earliest, else its
// latest; Save as CSV writes the table as `vardex gedcom --csv` does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/gedcomfile.h"
#include "ui/inpbase.h"

namespace vardex {

class TInpGedcomCheck : public TInpBase {
 public:
  static constexpr int kSummary = 160;
  static constexpr int kTable = 161;
  static constexpr int kSaveCsv = 162;

  // Writes the table's CSV text where the user chooses: what the note then
  // says ("" when the user cancelled).
  using TSaveCsv = std::function<std::string(const std::string& csv)>;

  // `summary`: the file, its character set and version, and the count of
  // dates and problems, as the dialog's first line.
  TInpGedcomCheck(std::string summary, std::vector<formats::TGedcomDateLine> dates, TSaveCsv save);

  void TransferToControls() override;
  bool Commit() override;
  DayNumber GetDayNumber() const override { return chosen; }
  int HelpContext() const override { return 121; }

  const std::vector<formats::TGedcomDateLine>& Dates() const { return dates; }
  // The table as `vardex gedcom --csv` writes it.
  std::string Csv() const;

 protected:
  void Handle(int id, host::TNotify what) override;

 private:
  std::string summary;
  std::vector<formats::TGedcomDateLine> dates;
  TSaveCsv save;
  DayNumber chosen = 0;
};

// "family.ged: UTF-8, GEDCOM 5.5.1; 3 dates, 1 with a problem".
std::string GedcomSummary(const std::string& fileName, const formats::TGedcomReader& reader,
                          const std::vector<formats::TGedcomDateLine>& dates);

}  // namespace vardex

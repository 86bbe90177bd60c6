/*
 * Names and prints dates of the French Republican calendar and converts them to and from day
 * numbers. Fixed tables hold the month names and their meanings, the décade day names, the
 * complementary days' fêtes and a name for every day of the twelve 30-day months. The frr
 * functions index these tables with range checks and return null outside them. TCalFrr keeps day,
 * month and year and leaves the arithmetic to DateToDay and DayToDate with frr::kParams. SetDate
 * and Recompute go from the fields to dayNumber, SetDayNumber goes the other way, and the text
 * methods format whatever fields are set.
 */
#include "cal/republican.h"

#include <array>

#include "base/format.h"

namespace vardex {

namespace frr {

namespace {

// Months 1..13 and the meaning printed after "mois".
struct MonthRow {
  const char* name;
  // The thirteenth row, for the complementary days, has an empty meaning.
  const char* meaning;
};
// Row n - 1 holds month n; MonthName and MonthMeaning both accept 1..13.
constexpr std::array<MonthRow, 13> kMonths = {{
    {"Vendémiaire", "des Vendanges"},
    {"Brumaire", "des Brouillards"},
    {"Frimaire", "des Gelées"},
    {"Nivôse", "des Neiges"},
    {"Pluviôse", "des Pluies"},
    {"Ventôse", "des Vents"},
    {"Germinal", "de la Sève"},
    {"Floréal", "des Fleurs"},
    {"Prairial", "des Prairies"},
    {"Messidor", "des Moissons"},
    {"Thermidor", "des Bains"},
    {"Fructidor", "des Fruits"},
    {"Sanculotide", ""},
}};

// Days of the décade, in place of weekdays.
constexpr std::array<const char*, 10> kDecadeDays = {
    "Primedi", "Duodi", "Tridi", "Quartidi", "Quintidi", "Sextidi", "Septidi", "Octidi", "Nonidi", "Décadi",
};

// The complementary days, the sixth only in a leap year.
constexpr std::array<const char*, 6> kFeteNames = {
    "Fête de la Vertu",  "Fête du Génie",        "Fête du Travail",
    "Fête de l'Opinion", "Fête des Récompenses", "Fête de la Révolution",
};

// The name of every day of months 1..12: each décadi a tool (in capitals),
// each quintidi an animal, the rest plants and minerals. The spellings are
// those of the calendar as the program has always printed it.
// clang-format off
constexpr std::array<std::array<const char*, 30>, 12> kDayNames = {{
    // 1 Vendémiaire
    {"Raisin", "Safran", "Châtaignes", "Colchiques", "Cheval", "Balsamine", "Carottes", "Amarante", "Panais", "CUVE", "Pome-de-Terre", "Immortelle", "Potiron", "Réséda", "Ane", "Belle-de-nuit", "Citrouile", "Sarrasin", "Tournesol", "PRESSOIR", "Chanvre", "Pôche", "Navet", "Amaryllis", "Boeuf", "Aubergine", "Piment", "Tomate", "Orge", "TONNEAU"},
    // 2 Brumaire
    {"Pomme", "Céleri", "Poire", "Bettrave", "Oie", "Héliotrope", "Figue", "Scorsonère", "Alisier", "CHARRUE", "Salsifis", "Macre", "Topinambour", "Endive", "Dindon", "Chervis", "Cresson", "Dentelaire", "Grenade", "HERSE", "Bacchante", "Azerole", "Garance", "Orange", "Faisan", "Pistache", "Macjonc", "Coing", "Cormier", "ROULEAU"},
    // 3 Frimaire
    {"Raiponce", "Turneps", "Chicorée", "Nèfle", "Cochon", "Mâche", "Chou-fleur", "Miel", "Genièvre", "PIOCHE", "Cire", "Raifort", "Cèdre", "Sapin", "Chevreuil", "Ajonc", "Cyprès", "Lierre", "Sabine", "HOYAU", "Erable-sucre", "Bruyère", "Roseau", "Oseille", "Grillon", "Pignon", "Liége", "Truffe", "Olive", "PELLE"},
    // 4 Nivôse
    {"Tourbe", "Houile", "Bitume", "Soufre", "Chien", "Lave", "Terre végétale", "Fumier", "Salpêtre", "FLÉAU", "Granit", "Argile", "Ardoise", "Grès", "Lapin", "Silex", "Marne", "Pierre a chaux", "Marbre", "VAN", "Pierre a plâtre", "Sel", "Fer", "Cuivre", "Chat", "Etain", "Plomb", "Zinc", "Mercure", "CRIBLE"},
    // 5 Pluviôse
    {"Lauréole", "Mousse", "Fragon", "Perce-niege", "Taureau", "Laurier-thym", "Amadouvier", "Mèzéréon", "Peuplier", "COIGNÉE", "Ellébore", "Brocoli", "Laurier", "Avelinier", "Vache", "Buis", "Lichen", "If", "Pulmonaire", "SERPETTE", "Thlaspi", "Thimelé", "Chiendent", "Traînasse", "Lièvre", "Guède", "Noisetier", "Cyclamen", "Chélidoine", "TRAINEAU"},
    // 6 Ventôse
    {"Tussilage", "Cornouiller", "Violer", "Troëne", "Bouc", "Asaret", "Alaterne", "Violette", "Marceau", "BECHE", "Narcisse", "Orme", "Fumeterre", "Vélard", "Chèvre", "Epinards", "Doronic", "Mouron", "Cerfeuil", "CORDEAU", "Mandrogore", "Persil", "Cochléaria", "Pâquerette", "Thon", "Pissenlit", "Silvie", "Capillaire", "Frène", "PLANTOIR"},
    // 7 Germinal
    {"Primevère", "Platane", "Asperges", "Tulipes", "Poule", "Blette", "Bouleau", "Jonquille", "Aune", "COUVOIR", "Pervenche", "Charme", "Morille", "Hêtre", "Abeille", "Laitue", "Mélèze", "Ciguë", "Radis", "RUCHE", "Gainier", "Romaine", "Maronnier", "Roquette", "Pigeon", "Anémone", "Lilas", "Pensée", "Myrtille", "GREFFOIR"},
    // 8 Floréal
    {"Rose", "Chêne", "Fougère", "Aubépine", "Rossignol", "Ancolie", "Muguet", "Champignon", "Hyacinthe", "RATEAU", "Rhubarbe", "Sainfoin", "Bâton-d'or", "Chamérisier", "Ver-à-soie", "Consoude", "Pimprenelle", "Corbeille-d'or", "Arroche", "SARCLOIR", "Statice", "Fritillaire", "Bourrache", "Valériane", "Carpe", "Fusain", "Civette", "Buglose", "Sénevé", "HOULETTE"},
    // 9 Prairial
    {"Luzerne", "Hémérocale", "Trèfle", "Angélique", "Canard", "Mélisse", "Fromental", "Martagon", "Serpolet", "FAUX", "Fraise", "Bétoine", "Pois", "Acacia", "Caille", "Oeillet", "Sureau", "Pavot", "Tilleul", "FOURCHE", "Barbeau", "Camomille", "Chèvrefeuille", "Caille-lait", "Tanche", "Jasmin", "Verveine", "Thym", "Pivoine", "CHARIOT"},
    // 10 Messidor
    {"Seigle", "Avoine", "Oignon", "Véronique", "Mulet", "Romarin", "Concombre", "Echalottes", "Absynthe", "FAUCILLE", "Coriandre", "Artichaut", "Giroflée", "Lavande", "Chamois", "Tabac", "Groseille", "Gesse", "Cerise", "PARC", "Menthe", "Cumin", "Haricots", "Orcanète", "Pintade", "Sauge", "Ail", "Vesce", "Blé", "CHALÉMIE"},
    // 11 Thermidor
    {"Epeautre", "Bouillon blanc", "Melon", "Ivraie", "Bélier", "Prêle", "Armoise", "Carthame", "Mûres", "ARROSOIR", "Panis", "Salicot", "Abricot", "Basilic", "Brebis", "Guimauve", "Lin", "Amande", "Gentiane", "ECLUSE", "Carline", "Caprier", "Lentille", "Aunée", "Loutre", "Myrte", "Colza", "Lupin", "Coton", "MOULIN"},
    // 12 Fructidor
    {"Prune", "Millet", "Lycoperde", "Escourgen", "Saumon", "Tubéreuse", "Sucrion", "Apocyn", "Réglisse", "ECHELLE", "Pastèque", "Fenouil", "Epine-vinette", "Noix", "Truite", "Citron", "Cardière", "Nerprun", "Tagette", "HOTTE", "Eglantier", "Noisette", "Houblon", "Sorgho", "Écrivisse", "Bigarade", "Verge d'or", "Maïs", "Marron", "PANIER"},
}};
// clang-format on

}  // namespace

// Applies the Gregorian rule to year + 1: years 3 and 7 are leap, 99 is not (100), and 399 is
// (400). The int64 keeps year + 1 from overflowing at the int32 maximum.
bool IsLeapYear(int32_t year) {
  const int64_t y = int64_t{year} + 1;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Only months 1..12 have day names; any other month gives null, and complementary days are named
// by SansculottideName instead.
const char* DayName(int32_t day, int32_t month) {
  if (month < 1 || month > 12 || day < 1 || day > 30) return nullptr;
  return kDayNames[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)];
}

const char* MonthName(int32_t month) {
  if (month < 1 || month > 13) return nullptr;
  return kMonths[static_cast<std::size_t>(month - 1)].name;
}

// Month 13 gives an empty text here, not null, so it can always be printed.
const char* MonthMeaning(int32_t month) {
  if (month < 1 || month > 13) return nullptr;
  return kMonths[static_cast<std::size_t>(month - 1)].meaning;
}

const char* DecadeDayName(int32_t index) {
  if (index < 1 || index > 10) return nullptr;
  return kDecadeDays[static_cast<std::size_t>(index - 1)];
}

// Day 6 is valid here whether or not the year is leap; DaysInMonth is what limits the month to 5
// days in a common year.
const char* SansculottideName(int32_t day) {
  if (day < 1 || day > 6) return nullptr;
  return kFeteNames[static_cast<std::size_t>(day - 1)];
}

}  // namespace frr

// bc is always cleared, so a year from the caller is read as one of the era; dayNumber is then
// computed from the three fields.
void TCalFrr::SetDate(int32_t d, int32_t m, int32_t y, int32_t, int32_t, int32_t) {
  day = d;
  month = m;
  year = y;
  bc = 0;
  DateToDay(*this, frr::kParams, false);
}

// Outside the defined range only dayNumber is stored and false is returned; day, month and year
// keep their old values.
bool TCalFrr::SetDayNumber(DayNumber n) {
  dayNumber = n;
  if (!IsDefined()) return false;
  DayToDate(*this, frr::kParams, false);
  return true;
}

// The décade day is the day of the month taken modulo 10: days 1, 11 and 21 give 1, and days 10,
// 20 and 30 give 10. Complementary days 1..6 give 1..6.
int32_t TCalFrr::DayOfWeek() const { return static_cast<int32_t>((int64_t{day} - 1) % 10 + 1); }

// Months 1..12 always have 30 days; any month besides these and the complementary one gives 0.
int32_t TCalFrr::DaysInMonth(int32_t m, int32_t y, int32_t, int32_t) {
  if (m >= 1 && m <= 12) return 30;
  if (m == frr::kSansculottides) return frr::IsLeapYear(y) ? 6 : 5;
  return 0;
}

// Works on a temporary object so this object's date is left untouched; the second argument is
// ignored.
DayNumber TCalFrr::YearStart(int32_t y, int32_t) const {
  TCalFrr t;
  t.SetDate(1, 1, y, 0, 0, 0);
  return t.dayNumber;
}

// Complementary days have no ordinal within a month, so they print their fête name instead.
std::string TCalFrr::DayMonthText() const {
  if (month == frr::kSansculottides) return Format("Sanculotide: %s", frr::SansculottideName(day));
  return Format("%diè%s jour du %s", day, OrdinalSuffix(day), frr::MonthName(month));
}

std::string TCalFrr::LongText() const {
  if (!IsDefined()) return "French Republican dates before September 22nd 1792 A.D. are not defined";
  std::string text;
  if (month == frr::kSansculottides) {
    text = Format("Sanculotide ou Jour Complémentaire: %s", frr::SansculottideName(day));
  } else {
    // This branch is reached only for ordinary months, where DayName, MonthName and MonthMeaning
    // all return a name.
    text =
        Format("%s, %s, le %diè%s jour du %s, mois %s", frr::DayName(day, month), WeekdayName(DayOfWeek(), 0),
               day, OrdinalSuffix(day), frr::MonthName(month), frr::MonthMeaning(month));
  }
  return text + Format(" de l'An de l'Ere Républicaine %d", year);
}

// Example: year 3 is leap (4 by the rule above) and prints as "E.R. 0003 - a leap year with 366
// days".
std::string TCalFrr::YearDescription() const {
  const bool leap = frr::IsLeapYear(year);
  return Format("%s %04d - a %s year with %d days", "E.R.", year, leap ? "leap" : "common", leap ? 366 : 365);
}

const TColumn* TCalFrr::AlmanacLayout() const { return kAlmanacRepublicanColumns.data(); }

std::string TCalFrr::AlmanacRow() const {
  // A complementary day puts its name in the first field and leaves the other three empty, keeping
  // the same four tab-separated fields as other days' rows.
  if (month == frr::kSansculottides) return Format("\t%s\t\t\t", frr::SansculottideName(day));
  return Format("\t%s\t%s\t%d\t%s", WeekdayName(DayOfWeek(), 0), frr::DayName(day, month), day,
                frr::MonthName(month));
}

// Recomputes dayNumber from the current day, month and year, for fields changed directly; unlike
// SetDate, it leaves bc as it is.
void TCalFrr::Recompute() { DateToDay(*this, frr::kParams, false); }

}  // namespace vardex

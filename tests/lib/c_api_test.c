/* libvardex from a C99 program: known days, refusals, the text calls
 * against the command line, and threads converting at once. */
#define _GNU_SOURCE /* popen, and RTLD_NEXT for the count of allocations */

#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vardex.h"

static int failures = 0;

#define CHECK(cond, ...)                                         \
  do {                                                           \
    if (!(cond)) {                                               \
      ++failures;                                                \
      fprintf(stderr, "%s:%d: %s: ", __FILE__, __LINE__, #cond); \
      fprintf(stderr, __VA_ARGS__);                              \
      fputc('\n', stderr);                                       \
    }                                                            \
  } while (0)

/* Days published for each reckoning, and Gregorian days the engine tests
 * already hold. */
struct known {
  const char* reckoning;
  int32_t day, month, year;
  int64_t jd;
};

static const struct known kKnown[] = {
    {"julian", 10, 2, 1751, 2360651},    /* the English Old Style day ... */
    {"gregorian", 21, 2, 1751, 2360651}, /* ... and its New Style twin */
    {"jewish", 1, 1, 5785, 2460587},     /* 1 Tishri 5785 = 3 October 2024 */
    {"gregorian", 3, 10, 2024, 2460587}, {"gregorian", 1, 1, 2000, 2451545},
    {"gregorian", 1, 1, 1, 1721426},     {"julian", 15, 3, -43, 1705426}, /* the Ides of March, 44 B.C. */
    {"islamic", 1, 1, 1421, 2451641},                                     /* 6 April 2000 */
    {"coptic", 1, 1, 1716, 2451434},                                      /* 12 September 1999 */
    {"saka", 1, 1, 1922, 2451625},                                        /* 21 March 2000 */
    {"egyptian", 1, 1, 2748, 2451293},                                    /* 24 April 1999 */
    {"republican", 1, 1, 1, 2375840},                                     /* 22 September 1792 */
    {"bahai", 1, 1, 1, 2394647},                                          /* 21 March 1844 */
    {"persian", 1, 1, 1403, 2460390},                                     /* Nowruz 1403 = 20 March 2024 */
    {"ethiopic", 1, 1, 2017, 2460565},  /* Enkutatash 2017 = 11 September 2024 */
    {"umalqura", 1, 9, 1445, 2460381},  /* 1 Ramadan 1445 = 11 March 2024, as Saudi Arabia announced */
    {"byzantine", 1, 9, 7533, 2460568}, /* 1 September 7533 = 14 September 2024 */
    {"armenian", 1, 1, 1474, 2460513},  /* 1 Navasard 1474 = 21 July 2024 */
};

static void known_days(void) {
  size_t i;
  for (i = 0; i < sizeof kKnown / sizeof kKnown[0]; ++i) {
    const struct known* k = &kKnown[i];
    int64_t jd = 0;
    struct vardex_fields f;
    vardex_error e;
    CHECK(vardex_jd(k->reckoning, k->day, k->month, k->year, &jd, &e) == VARDEX_OK, "%s: %s", k->reckoning,
          e.message);
    CHECK(jd == k->jd, "%s %d/%d/%d: JD %lld, want %lld", k->reckoning, k->day, k->month, k->year,
          (long long)jd, (long long)k->jd);
    CHECK(vardex_valid(k->reckoning, k->day, k->month, k->year, NULL) == 1, "%s", k->reckoning);
    CHECK(vardex_fields(k->reckoning, k->jd, &f, &e) == VARDEX_OK, "%s: %s", k->reckoning, e.message);
    CHECK(f.day == k->day && f.month == k->month && f.year == k->year, "%s JD %lld: %d/%d/%d", k->reckoning,
          (long long)k->jd, f.day, f.month, f.year);
  }
}

static void fields_and_names(void) {
  struct vardex_fields f;
  int i, seen_fields = 0, seen_tabulated = 0;
  int32_t first = 0, last = 0;
  CHECK(strcmp(vardex_version(), "0.1.0") == 0, "%s", vardex_version());
  CHECK(vardex_fields("julian", 1705426, &f, NULL) == VARDEX_OK, "julian");
  CHECK(f.era_year == 44 && f.bc == 1 && f.year == -43, "%d %d %d", f.era_year, f.bc, f.year);
  CHECK(strcmp(f.month_name, "March") == 0 && f.days_in_month == 31, "%s %d", f.month_name, f.days_in_month);
  CHECK(vardex_fields("gregorian", 2451545, &f, NULL) == VARDEX_OK && f.weekday == 7 && f.leap_year == 1,
        "weekday %d leap %d", f.weekday, f.leap_year);
  /* The Jewish months in the year's own order: 5784 is a leap year. */
  CHECK(strcmp(vardex_month_name("jewish", 7, 5784), "Veadar") == 0, "%s",
        vardex_month_name("jewish", 7, 5784));
  CHECK(vardex_month_name("jewish", 13, 5785) == NULL, "5785 has 12 months");
  CHECK(vardex_reckoning_count() > 10, "%d", vardex_reckoning_count());
  CHECK(vardex_reckoning_name(-1) == NULL && vardex_reckoning_name(vardex_reckoning_count()) == NULL, "ends");
  for (i = 0; i < vardex_reckoning_count(); ++i) {
    const int features = vardex_reckoning_features(i);
    if (features & VARDEX_HAS_FIELDS) {
      ++seen_fields;
      CHECK(vardex_reckoning_field_count(i) == 3 && strcmp(vardex_reckoning_field_name(i, 2), "year") == 0 &&
                vardex_reckoning_field_name(i, 3) == NULL,
            "%s", vardex_reckoning_name(i));
      CHECK(vardex_reckoning_years(i, &first, &last) == 1 && first <= last, "%s", vardex_reckoning_name(i));
    } else {
      CHECK(vardex_reckoning_field_count(i) == 0, "%s", vardex_reckoning_name(i));
    }
    if (features & VARDEX_TABULATES) {
      ++seen_tabulated;
      CHECK(vardex_reckoning_tabulated_years(i, &first, &last) == 1, "%s", vardex_reckoning_name(i));
    }
  }
  CHECK(seen_fields == 14, "%d reckonings with fields", seen_fields);
  CHECK(seen_tabulated == 16, "%d reckonings tabulate", seen_tabulated);
}

#ifdef VARDEX_COUNT_MALLOC
/* The program's malloc stands in for the C library's, in libvardex and
 * the C++ runtime too, and counts the calls while asked to. */
static int counting = 0;
static long allocations = 0;

void* malloc(size_t size) {
  static void* (*real)(size_t) = NULL;
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "malloc");
  if (counting) ++allocations;
  return real(size);
}

/* Conversions allocate nothing, refusals included. */
static void no_allocations(void) {
  static const char* const kNames[] = {"gregorian", "julian",   "republican", "jewish",  "islamic",
                                       "egyptian",  "coptic",   "saka",       "bahai",   "persian",
                                       "ethiopic",  "umalqura", "byzantine",  "armenian"};
  struct vardex_fields f;
  vardex_error e;
  int64_t jd, back;
  size_t i;
  long converted = 0;
  /* Once first, so that anything made on first use is made. */
  vardex_jd("gregorian", 1, 1, 2000, &jd, &e);
  vardex_fields("gregorian", 2451545, &f, &e);
  counting = 1;
  for (i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
    for (jd = 2300000; jd < 2500000; jd += 13) {
      if (vardex_fields(kNames[i], jd, &f, &e) == VARDEX_OK &&
          vardex_jd(kNames[i], f.day, f.month, f.year, &back, &e) == VARDEX_OK && back == jd)
        ++converted;
      vardex_valid(kNames[i], 31, 2, 2023, &e);
      vardex_jd(kNames[i], 1, 1, 99999, &back, &e);
      vardex_jd("nowhere", 1, 1, 1, &back, &e);
    }
  counting = 0;
  CHECK(converted > 100000, "%ld days converted", converted);
  CHECK(allocations == 0, "%ld allocations", allocations);
  /* The values and the array calls, bad rows among them. */
  {
    enum { kRows = 1000 };
    static int32_t d[kRows], m[kRows], y[kRows], v[8][kRows];
    static int64_t days[kRows];
    static uint8_t valid[kRows];
    int32_t* columns[8];
    int32_t values[10];
    size_t good = 0, k;
    for (k = 0; k < 8; ++k) columns[k] = v[k];
    for (k = 0; k < kRows; ++k) {
      d[k] = (int32_t)(k % 31) + 1;
      m[k] = (int32_t)(k % 13);
      y[k] = 1990 + (int32_t)k;
    }
    counting = 1;
    for (i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
      vardex_jd_array(kNames[i], kRows, d, m, y, days, valid, &good, &e);
      vardex_jd_array(kNames[i], kRows, d, m, y, days, NULL, &good, &e);
      vardex_values_array(kNames[i], kRows, days, columns, 8, valid, &good, &e);
      vardex_values(kNames[i], 2451545, values, 10, &e);
    }
    vardex_values("mayan", 2451545, values, 10, &e);
    vardex_values("isoweek", 2451545, values, 10, &e);
    counting = 0;
    CHECK(allocations == 0, "%ld allocations in the values and array calls", allocations);
  }
  {
    char text[8];
    vardex_report(2451545, 0, text, sizeof text, NULL, NULL);
  }
  counting = 1;
  {
    char text[8];
    vardex_report(2451545, 0, text, sizeof text, NULL, NULL);
  }
  counting = 0;
  CHECK(allocations > 0, "the count sees the report's allocations");
}
#endif

/* What each refusal returns, and that its message names the problem. */
struct refusal {
  const char* reckoning;
  int32_t day, month, year;
  int status;
  const char* message;
};

static const struct refusal kRefusals[] = {
    {"klingon", 1, 1, 2000, VARDEX_E_RECKONING, "unknown reckoning 'klingon'"},
    {NULL, 1, 1, 2000, VARDEX_E_ARGUMENT, "no reckoning given"},
    {"mayan", 1, 1, 2000, VARDEX_E_UNSUPPORTED, "the mayan reckoning is not read as day, month and year"},
    {"gregorian", 31, 2, 2023, VARDEX_E_DATE, "31 February 2023 is not a date of the Gregorian calendar"},
    {"gregorian", 29, 2, 1900, VARDEX_E_DATE, "29 February 1900 is not a date of the Gregorian calendar"},
    {"gregorian", 1, 13, 2000, VARDEX_E_DATE,
     "month 13 is not a month of year 2000 of the Gregorian calendar"},
    {"gregorian", 0, 1, 2000, VARDEX_E_DATE, "day 0 is not a day of a month"},
    {"gregorian", 1, 1, 10001, VARDEX_E_RANGE,
     "year 10001 is outside the years -9999 to 10000 of the gregorian reckoning"},
    {"gregorian", 1, 1, -9999, VARDEX_E_RANGE,
     "1 January 10000 B.C. lies outside Julian Days -1930711 to 5373557"},
    {"gregorian", 1, 1, -2147483647 - 1, VARDEX_E_RANGE, "year -2147483648 is outside"},
    {"jewish", 30, 6, 5785, VARDEX_E_DATE, "30 Adar 5785 is not a date of the Jewish calendar"},
    {"islamic", 1, 1, 0, VARDEX_E_RANGE, "year 0 is outside the years 1 to "},
    {"islamic", 1, 1, 9999, VARDEX_E_RANGE, "year 9999 is outside the years 1 to "},
};

static void refusals(void) {
  size_t i;
  for (i = 0; i < sizeof kRefusals / sizeof kRefusals[0]; ++i) {
    const struct refusal* r = &kRefusals[i];
    int64_t jd = -1;
    vardex_error e;
    const int status = vardex_jd(r->reckoning, r->day, r->month, r->year, &jd, &e);
    CHECK(status == r->status && e.code == r->status, "case %u: status %d, want %d (%s)", (unsigned)i, status,
          r->status, e.message);
    CHECK(strncmp(e.message, r->message, strlen(r->message)) == 0, "case %u: '%s'", (unsigned)i, e.message);
    CHECK(jd == -1, "case %u: JD written", (unsigned)i);
    CHECK(vardex_valid(r->reckoning, r->day, r->month, r->year, NULL) == 0, "case %u", (unsigned)i);
  }
  {
    struct vardex_fields f;
    vardex_error e;
    int64_t jd;
    CHECK(vardex_fields("islamic", 1948439, &f, &e) == VARDEX_E_UNDEFINED, "%s", e.message);
    CHECK(vardex_fields("gregorian", 5373558, &f, &e) == VARDEX_E_RANGE, "%s", e.message);
    CHECK(vardex_fields("gregorian", 0, NULL, &e) == VARDEX_E_ARGUMENT, "%s", e.message);
    CHECK(vardex_jd("gregorian", 1, 1, 2000, NULL, NULL) == VARDEX_E_ARGUMENT, "no out");
    /* The first day the program reckons converts; a name may have capitals. */
    CHECK(vardex_jd("Julian", 1, 1, -9998, &jd, &e) == VARDEX_OK && jd == -1930711, "%s", e.message);
    CHECK(vardex_fields("julian", -1930711, &f, &e) == VARDEX_OK && f.era_year == 9999 && f.bc == 1, "%s",
          e.message);
  }
}

/* The whole of a command's standard output. */
static char* run_binary(const char* args) {
  char command[512];
  size_t size = 0, used = 0, n;
  char* text = NULL;
  FILE* pipe;
  snprintf(command, sizeof command, "'%s' %s", VARDEX_BINARY, args);
  pipe = popen(command, "r");
  if (!pipe) return NULL;
  do {
    if (used + 4096 + 1 > size) {
      size = 2 * size + 4096 + 1;
      text = realloc(text, size);
      if (!text) break;
    }
    n = fread(text + used, 1, 4096, pipe);
    used += n;
  } while (n > 0);
  pclose(pipe);
  if (text) text[used] = '\0';
  return text;
}

/* Asks for the size, then fills a buffer of exactly that size. */
static char* report(int64_t jd, int flags) {
  size_t needed = 0;
  vardex_error e;
  char* text;
  CHECK(vardex_report(jd, flags, NULL, 0, &needed, &e) == VARDEX_E_BUFFER, "%s", e.message);
  CHECK(needed > 1, "needed %u", (unsigned)needed);
  text = malloc(needed);
  if (!text) return NULL;
  CHECK(vardex_report(jd, flags, text, needed, NULL, &e) == VARDEX_OK, "%s", e.message);
  CHECK(strlen(text) + 1 == needed, "%u bytes for %u", (unsigned)strlen(text), (unsigned)needed);
  return text;
}

static void texts_as_the_command_line(void) {
  static const long long kDays[] = {2460587, 2360651, 2299160, -1930711, 5373557};
  size_t i;
  for (i = 0; i < sizeof kDays / sizeof kDays[0]; ++i) {
    char args[64];
    char* want;
    char* got;
    snprintf(args, sizeof args, "convert jd %lld", kDays[i]);
    want = run_binary(args);
    got = report(kDays[i], 0);
    CHECK(want && got && strcmp(want, got) == 0, "text report of JD %lld differs", kDays[i]);
    free(want);
    free(got);
    snprintf(args, sizeof args, "convert jd %lld --json", kDays[i]);
    want = run_binary(args);
    got = report(kDays[i], VARDEX_JSON);
    CHECK(want && got && strcmp(want, got) == 0, "JSON report of JD %lld differs", kDays[i]);
    free(want);
    free(got);
  }
  {
    static const struct {
      const char* reckoning;
      int32_t year;
      int flags;
      const char* args;
    } kTables[] = {
        {"english", 1752, 0, "calendar english 1752"},
        {"jewish", 5785, VARDEX_ALMANAC, "almanac jewish 5785"},
        {"republican", 2, VARDEX_JSON, "calendar republican 2 --json"},
    };
    for (i = 0; i < sizeof kTables / sizeof kTables[0]; ++i) {
      size_t needed = 0;
      vardex_error e;
      char small[16];
      char* want = run_binary(kTables[i].args);
      char* got;
      CHECK(vardex_tabulation(kTables[i].reckoning, kTables[i].year, kTables[i].flags, small, sizeof small,
                              &needed, &e) == VARDEX_E_BUFFER,
            "%s", kTables[i].args);
      CHECK(small[0] == '\0' && want && needed == strlen(want) + 1, "%s: needed %u", kTables[i].args,
            (unsigned)needed);
      got = malloc(needed);
      CHECK(got && vardex_tabulation(kTables[i].reckoning, kTables[i].year, kTables[i].flags, got, needed,
                                     NULL, &e) == VARDEX_OK,
            "%s: %s", kTables[i].args, e.message);
      CHECK(want && got && strcmp(want, got) == 0, "%s differs", kTables[i].args);
      free(want);
      free(got);
    }
  }
  {
    char buffer[64];
    vardex_error e;
    CHECK(vardex_report(5373558, 0, buffer, sizeof buffer, NULL, &e) == VARDEX_E_RANGE, "%s", e.message);
    CHECK(vardex_report(2451545, 8, buffer, sizeof buffer, NULL, &e) == VARDEX_E_ARGUMENT, "%s", e.message);
    CHECK(vardex_tabulation("mayan", 2000, 0, buffer, sizeof buffer, NULL, &e) == VARDEX_E_UNSUPPORTED, "%s",
          e.message);
    CHECK(vardex_tabulation("gregorian", 1582, 0, buffer, sizeof buffer, NULL, &e) == VARDEX_E_RANGE, "%s",
          e.message);
  }
}

static void parsers(void) {
  int64_t jd = 0;
  vardex_error e;
  vardex_edtf edtf;
  vardex_gedcom ged;
  CHECK(vardex_parse_iso("2024-10-03", &jd, &e) == VARDEX_OK && jd == 2460587, "%lld", (long long)jd);
  CHECK(vardex_parse_iso("2023-02-29", &jd, &e) == VARDEX_E_INPUT && e.message[0] != '\0', "%s", e.message);
  CHECK(vardex_parse_iso(NULL, &jd, &e) == VARDEX_E_ARGUMENT, "%s", e.message);

  CHECK(vardex_parse_edtf("2024-10", &edtf, &e) == VARDEX_OK, "%s", e.message);
  CHECK(edtf.earliest == 2460585 && edtf.latest == 2460615 && edtf.earliest_bound == VARDEX_BOUND_DAY &&
            edtf.kind == 0 && edtf.level == 0,
        "%lld..%lld", (long long)edtf.earliest, (long long)edtf.latest);
  CHECK(vardex_parse_edtf("2024-10-03/..", &edtf, &e) == VARDEX_OK && edtf.kind == 1 &&
            edtf.earliest == 2460587 && edtf.latest_bound == VARDEX_BOUND_OPEN,
        "%s", e.message);
  CHECK(vardex_parse_edtf("2024-13", &edtf, &e) == VARDEX_E_INPUT, "%s", e.message);

  CHECK(vardex_parse_gedcom("@#DJULIAN@ 10 FEB 1751", VARDEX_GEDCOM_551, &ged, &e) == VARDEX_OK, "%s",
        e.message);
  CHECK(ged.has_earliest && ged.earliest == 2360651 && ged.latest == 2360651 &&
            strcmp(ged.calendar, "julian") == 0,
        "%lld %s", (long long)ged.earliest, ged.calendar);
  CHECK(vardex_parse_gedcom("ABT 1900", VARDEX_GEDCOM_70, &ged, &e) == VARDEX_OK, "%s", e.message);
  CHECK(strcmp(ged.qualifier, "ABT") == 0 && ged.earliest == 2415021 && ged.latest == 2415385, "%s %lld %lld",
        ged.qualifier, (long long)ged.earliest, (long long)ged.latest);
  CHECK(vardex_parse_gedcom("31 FEB 1900", VARDEX_GEDCOM_551, &ged, &e) == VARDEX_E_INPUT &&
            !ged.has_earliest && !ged.has_latest && e.message[0] != '\0',
        "%s", e.message);
  CHECK(vardex_parse_gedcom("1900", 3, &ged, &e) == VARDEX_E_ARGUMENT, "%s", e.message);
}

/* Threads converting at once must agree with one thread alone. */
#define THREADS 4

static void* convert_range(void* arg) {
  const int64_t start = *(const int64_t*)arg;
  int64_t jd;
  long bad = 0;
  char text[4096];
  for (jd = start; jd < start + 20000; ++jd) {
    struct vardex_fields f;
    int64_t back = 0;
    if (vardex_fields("jewish", jd, &f, NULL) != VARDEX_OK ||
        vardex_jd("jewish", f.day, f.month, f.year, &back, NULL) != VARDEX_OK || back != jd)
      ++bad;
    if (vardex_fields("gregorian", jd, &f, NULL) != VARDEX_OK ||
        vardex_jd("gregorian", f.day, f.month, f.year, &back, NULL) != VARDEX_OK || back != jd)
      ++bad;
  }
  /* The Chinese engine's caches are per thread. */
  for (jd = start; jd < start + 20; ++jd)
    if (vardex_report(jd, 0, text, sizeof text, NULL, NULL) != VARDEX_OK) ++bad;
  return (void*)bad;
}

static void threads(void) {
  pthread_t thread[THREADS];
  int64_t start[THREADS];
  char alone[4096], together[4096];
  int i;
  for (i = 0; i < THREADS; ++i) {
    start[i] = 2400000 + 15000 * i; /* overlapping ranges */
    CHECK(pthread_create(&thread[i], NULL, convert_range, &start[i]) == 0, "thread %d", i);
  }
  CHECK(vardex_report(2460587, 0, together, sizeof together, NULL, NULL) == VARDEX_OK, "report");
  for (i = 0; i < THREADS; ++i) {
    void* bad = NULL;
    pthread_join(thread[i], &bad);
    CHECK(bad == NULL, "thread %d: %ld wrong days", i, (long)bad);
  }
  CHECK(vardex_report(2460587, 0, alone, sizeof alone, NULL, NULL) == VARDEX_OK, "report");
  CHECK(strcmp(alone, together) == 0, "the report changed with threads about");
}

int main(void) {
  known_days();
  fields_and_names();
  refusals();
#ifdef VARDEX_COUNT_MALLOC
  no_allocations();
#endif
  texts_as_the_command_line();
  parsers();
  threads();
  if (failures) fprintf(stderr, "%d failure(s)\n", failures);
  return failures ? 1 : 0;
}

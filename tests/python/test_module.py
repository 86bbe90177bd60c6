"""The Python module vardex: known days, round trips between the scalar and
array calls over the program's whole range, validity masks, errors, the
reports against the command line, the GIL and the type stubs."""

import ast
import csv
import io
import json
import math
import sys
import threading

import numpy as np
import pytest

import vardex
from conftest import day_text

FIRST_JD = -1930711  # 1 January 9999 B.C. (Julian), the program's first day
LAST_JD = 5373557  # 31 December A.D. 9999 (Julian), its last

# ---- Reckonings ---------------------------------------------------------------------

RECKONINGS = vardex.reckonings()


def has_fields(reckoning):
    """Day-month-year reckonings: vardex.fields gives them a month name."""
    try:
        return "month_name" in vardex.fields(reckoning, 2460000)
    except vardex.Error:
        return False


def has_values(reckoning):
    try:
        vardex.fields(reckoning, 2460000)
        return True
    except vardex.Error as e:
        return e.code != 3  # VARDEX_E_UNSUPPORTED: a reckoning without values


FIELD_RECKONINGS = [r for r in RECKONINGS if has_fields(r)]
VALUE_RECKONINGS = [r for r in RECKONINGS if has_values(r)]


def test_reckonings_name_the_day_month_year_ones():
    assert RECKONINGS[:2] == ["gregorian", "julian"]
    for name in ["republican", "jewish", "islamic", "egyptian", "coptic", "saka", "bahai"]:
        assert name in FIELD_RECKONINGS, name
    assert "chinese" in VALUE_RECKONINGS and "chinese" not in FIELD_RECKONINGS
    assert isinstance(vardex.__version__, str) and vardex.__version__.count(".") == 2


# ---- Known days ---------------------------------------------------------------------

# Epochs and turning points, Julian Day numbers (the day beginning at noon
# of the JD). Epochs after Reingold & Dershowitz, Calendrical Calculations
# (3rd ed.), as R.D. + 1721424.5 rounded up; the rest are standard
# almanac facts.
KNOWN_DAYS = [
    ("julian", 1, 1, -4712, 0),  # the Julian Period begins, 1 January 4713 B.C.
    ("gregorian", 1, 1, 2000, 2451545),
    ("julian", 10, 2, 1751, 2360651),  # English Old Style ...
    ("gregorian", 21, 2, 1751, 2360651),  # ... and its New Style twin
    ("julian", 4, 10, 1582, 2299160),  # the last Julian day in Rome ...
    ("gregorian", 15, 10, 1582, 2299161),  # ... and the first Gregorian one
    ("islamic", 1, 1, 1, 1948440),  # 16 July 622 (Julian), the civil epoch
    ("coptic", 1, 1, 1, 1825030),  # 29 August 284 (Julian)
    ("egyptian", 1, 1, 1, 1448638),  # 26 February 747 B.C., Nabonassar
    ("republican", 1, 1, 1, 2375840),  # 22 September 1792
    ("bahai", 1, 1, 1, 2394647),  # 21 March 1844
    ("saka", 1, 1, 1922, 2451625),  # 1 Chaitra 1922 = 21 March 2000 (a leap year)
    ("jewish", 1, 1, 5785, 2460587),  # 1 Tishri 5785 = 3 October 2024
    ("jewish", 1, 7, 5785, 2460765),  # 1 Nisan 5785 = 30 March 2025 (a common year: month 7)
]


@pytest.mark.parametrize("reckoning, day, month, year, jd", KNOWN_DAYS)
def test_known_days(reckoning, day, month, year, jd):
    assert vardex.jd(reckoning, day, month, year) == jd
    assert vardex.valid(reckoning, day, month, year)
    got = vardex.fields(reckoning, jd)
    assert (got["day"], got["month"], got["year"]) == (day, month, year), day_text(jd)
    assert got["weekday"] == (jd + 1) % 7 + 1  # JD 0 was a Monday; 1 is Sunday
    # The same day through the array calls.
    assert vardex.jd_array(reckoning, [day], [month], [year]).tolist() == [jd]
    columns = vardex.fields_array(reckoning, [jd])
    assert [columns["day"][0], columns["month"][0], columns["year"][0]] == [day, month, year]


def test_fields_of_a_day():
    assert vardex.fields("julian", 2360651) == {
        "day": 10, "month": 2, "year": 1751, "era_year": 1751, "bc": 0, "weekday": 1,
        "leap_year": 0, "days_in_month": 28, "month_name": "February",
    }  # fmt: skip
    # 44 B.C. is the astronomical year -43; the era year is written 44.
    caesar = vardex.fields("julian", vardex.jd("julian", 15, 3, -43))
    assert (caesar["year"], caesar["era_year"], caesar["bc"]) == (-43, 44, 1)
    assert vardex.fields("jewish", 2460587)["month_name"] == "Tishri"
    assert vardex.fields("republican", 2375840)["month_name"] == "Vendémiaire"
    assert vardex.fields("jd", 2460000) == {"jd": 2460000}
    chinese = vardex.fields("chinese", 2460000)
    assert set(chinese) == {"day", "month", "leap_month", "year", "cycle", "stem", "branch", "gregorian_year"}
    assert 1 <= chinese["year"] <= 60 and chinese["gregorian_year"] in (2022, 2023)
    assert set(vardex.fields("isoweek", 2460000)) == {"year", "week", "weekday"}


def gregorian_jd(day, month, year):
    """Fliegel & Van Flandern (1968), an independent formula for the test."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045


def julian_jd(day, month, year):
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - 32083


def test_gregorian_and_julian_agree_with_a_formula_every_first_of_the_month():
    years = np.repeat(np.arange(-4000, 4001, 7), 12)
    months = np.tile(np.arange(1, 13), len(years) // 12)
    days = np.ones_like(years)
    for reckoning, formula in [("gregorian", gregorian_jd), ("julian", julian_jd)]:
        got = vardex.jd_array(reckoning, days, months, years)
        want = [formula(1, int(m), int(y)) for m, y in zip(months, years)]
        assert got.tolist() == want, reckoning


# ---- Round trips ----------------------------------------------------------------------

# Every third day of the program's whole range, and every day of a few
# centuries around the Gregorian reform and today.
EVERY_THIRD = np.arange(FIRST_JD, LAST_JD + 1, 3, dtype=np.int64)
LONG_RANGE = np.concatenate([EVERY_THIRD, np.arange(2250000, 2500000, dtype=np.int64)])


@pytest.mark.parametrize("reckoning", FIELD_RECKONINGS)
def test_fields_array_and_jd_array_round_trip(reckoning):
    columns, valid = vardex.fields_array(reckoning, LONG_RANGE, mask=True)
    assert valid.dtype == np.bool_ and valid.shape == LONG_RANGE.shape
    assert valid.sum() > 0, reckoning
    # A reckoning's days are one run: bad rows only before its first day
    # and after its last.
    in_order = valid[: len(EVERY_THIRD)]
    first, end = np.argmax(in_order), len(in_order) - np.argmax(in_order[::-1])
    assert in_order[first:end].all(), reckoning
    for name, column in columns.items():
        assert column.dtype == np.int32 and (column[~valid] == 0).all(), name
    back, back_valid = vardex.jd_array(
        reckoning, columns["day"][valid], columns["month"][valid], columns["year"][valid], mask=True
    )
    assert back_valid.all(), reckoning
    assert (back == LONG_RANGE[valid]).all(), reckoning
    # Days in a row: the weekday follows the Julian Day, the day of the month
    # goes on by one or starts again at 1 after the month's last day.
    good = LONG_RANGE[valid]
    assert (columns["weekday"][valid] == (good + 1) % 7 + 1).all()
    run = slice(len(LONG_RANGE) - 250000, None)
    day, last = columns["day"][run], columns["days_in_month"][run]
    if valid[run].all():
        following = np.where(day[:-1] == last[:-1], 1, day[:-1] + 1)
        assert (day[1:] == following).all(), reckoning


@pytest.mark.parametrize("reckoning", VALUE_RECKONINGS)
def test_array_calls_agree_with_the_scalar_calls(reckoning):
    rng = np.random.default_rng(1751)
    jds = np.concatenate([rng.integers(FIRST_JD, LAST_JD + 1, 300), [FIRST_JD, LAST_JD, 2299160, 2299161]])
    columns, valid = vardex.fields_array(reckoning, jds, mask=True)
    for i, jd in enumerate(jds.tolist()):
        try:
            scalar = vardex.fields(reckoning, jd)
        except vardex.Error as e:
            assert not valid[i], f"{reckoning} {day_text(jd)}: {e}"
            assert e.code in (5, 6)
            continue
        assert valid[i], f"{reckoning} {day_text(jd)}"
        scalar.pop("month_name", None)
        assert {name: int(column[i]) for name, column in columns.items()} == scalar, day_text(jd)
        if "month_name" in vardex.fields(reckoning, 2460000):
            assert vardex.jd(reckoning, scalar["day"], scalar["month"], scalar["year"]) == jd


def test_date_text_is_what_the_columns_command_writes(program, tmp_path):
    jds = [FIRST_JD, -1000000, 0, 2299160, 2360651, 2394647, 2451545, 2460587, LAST_JD]
    table = tmp_path / "days.csv"
    table.write_text("day\n" + "".join(f"{jd}\n" for jd in jds), encoding="utf-8")
    rows = list(csv.reader(io.StringIO(program("columns", "--from", "jd", "--column", "1", str(table)))))
    head = rows[0]
    assert head[:3] == ["day", "jd", "iso"] and len(head) > 10
    for jd, row in zip(jds, rows[1:]):
        for reckoning, cell in zip(head[2:], row[2:]):
            assert vardex.date_text(reckoning, jd) == cell, (reckoning, day_text(jd))


@pytest.mark.parametrize("reckoning", FIELD_RECKONINGS)
def test_parse_date_and_parse_array_read_day_month_year(reckoning):
    jds = np.arange(2400000, 2500000, 101)
    columns, valid = vardex.fields_array(reckoning, jds, mask=True)
    try:
        vardex.parse_array(reckoning, [])
    except vardex.Error as e:
        assert e.code == 3, str(e)  # a reckoning `columns --from` does not read
        pytest.skip(str(e))
    jds = jds[valid]
    numbers = [f"{d} {m} {y}" for d, m, y in zip(columns["day"][valid], columns["month"][valid], columns["year"][valid])]
    got, ok = vardex.parse_array(reckoning, numbers)
    assert ok.all() and got.tolist() == jds.tolist(), reckoning
    # With the month's name, and one by one.
    named = [vardex.fields(reckoning, int(jd))["month_name"] for jd in jds[:50]]
    for jd, text, name in zip(jds[:50].tolist(), numbers[:50], named):
        d, _, y = text.split()
        assert vardex.parse_date(reckoning, text) == jd
        assert vardex.parse_date(reckoning, f"{d} {name} {y}") == jd, (reckoning, name)


def test_iso_array_agrees_with_date_text_and_parse_iso():
    jds = np.array([FIRST_JD, 0, 2299160, 2360651, 2451545, LAST_JD, FIRST_JD - 1, LAST_JD + 1])
    texts = vardex.iso_array(jds)
    assert texts.dtype.kind == "U"
    assert texts[3] == "1751-02-21" and texts[4] == "2000-01-01"
    assert texts[-2:].tolist() == ["", ""]  # outside the program's days
    for jd, text in zip(jds[:-2].tolist(), texts[:-2].tolist()):
        assert text == vardex.date_text("iso", jd)
        assert vardex.parse_iso(text) == jd
    many = np.arange(2400000, 2500000, 37)
    assert vardex.parse_array("iso", vardex.iso_array(many))[0].tolist() == many.tolist()
    # The array call writes the dates itself: the same text as the library's
    # over the whole range, years before 1 and after 9999 too.
    every = np.concatenate([np.arange(FIRST_JD, LAST_JD + 1, 101), np.arange(1721000, 1722000),
                            np.arange(LAST_JD - 400, LAST_JD + 1)])  # fmt: skip
    assert vardex.iso_array(every).tolist() == [vardex.date_text("iso", jd) for jd in every.tolist()]


# ---- Masks ----------------------------------------------------------------------------

BIG = 2**40  # an int64 that is no int32


def test_jd_array_masks_bad_rows():
    days = [10, 31, 1, BIG, 1, 29, 1]
    months = [2, 2, 1, 1, 1, 2, 1]
    years = [1751, 2000, 100000, 2000, -BIG, 2000, 2000]
    jds, valid = vardex.jd_array("gregorian", days, months, years, mask=True)
    assert jds.dtype == np.int64 and valid.dtype == np.bool_
    assert valid.tolist() == [True, False, False, False, False, True, True]
    assert jds.tolist() == [vardex.jd("gregorian", 10, 2, 1751), 0, 0, 0, 0, 2451604, 2451545]


def test_jd_array_takes_any_integer_dtype_and_python_objects():
    want = vardex.jd_array("julian", [10], [2], [1751]).tolist() * 3
    for dtype in [np.int8, np.int16, np.int32, np.int64, np.uint16, np.uint32, np.uint64, np.float64]:
        days = np.array([10, 10, 10], dtype=dtype)
        months = np.array([2, 2, 2], dtype=dtype)
        years = np.array([1751, 1751, 1751], dtype=np.int64 if dtype in (np.int8, np.uint8) else dtype)
        if dtype in (np.int8, np.int16):
            years = years.astype(np.int16)
        assert vardex.jd_array("julian", days, months, years).tolist() == want, dtype
    # A big-endian column is read by its value.
    assert vardex.jd_array("julian", np.array([10] * 3, ">i4"), [2] * 3, [1751] * 3).tolist() == want
    # Objects: None, NaN, a fraction, ints beyond int64, a text are bad rows.
    days = np.array([10, None, float("nan"), 10.5, 2**70, "10", 10.0], dtype=object)
    jds, valid = vardex.jd_array("julian", days, [2] * 7, [1751] * 7, mask=True)
    assert valid.tolist() == [True, False, False, False, False, False, True]
    assert jds.tolist() == [want[0], 0, 0, 0, 0, 0, want[0]]
    # Unsigned values past the int32 range, and floats, NaN and inf too.
    jds, valid = vardex.jd_array("julian", np.array([10, 2**63], np.uint64), [2, 2], [1751, 1751], mask=True)
    assert valid.tolist() == [True, False]
    floats = np.array([10.0, np.nan, np.inf, -np.inf, 1e300])
    jds, valid = vardex.jd_array("julian", floats, [2] * 5, [1751] * 5, mask=True)
    assert valid.tolist() == [True, False, False, False, False]


def test_jd_array_keeps_the_shape():
    days = np.full((2, 3), 1)
    months = np.full((2, 3), 1)
    years = np.arange(2000, 2006).reshape(2, 3)
    jds = vardex.jd_array("gregorian", days, months, years)
    assert jds.shape == (2, 3) and jds[1, 2] == vardex.jd("gregorian", 1, 1, 2005)
    empty, valid = vardex.jd_array("gregorian", [], [], [], mask=True)
    assert empty.shape == (0,) and valid.shape == (0,)


def test_fields_array_masks_bad_rows():
    jds = np.array([2360651, FIRST_JD - 1, LAST_JD + 1, 2394646, 2394647, 2**62, -(2**62)], dtype=np.int64)
    columns, valid = vardex.fields_array("bahai", jds, mask=True)
    assert valid.tolist() == [False, False, False, False, True, False, False]  # Bahá'í days begin in 1844
    assert columns["year"].tolist() == [0, 0, 0, 0, 1, 0, 0]
    columns, valid = vardex.fields_array("julian", np.array([2360651, None, 2**70, 2.5, 2360652.0], dtype=object),
                                         mask=True)  # fmt: skip
    assert valid.tolist() == [True, False, False, False, True]
    assert columns["day"].tolist() == [10, 0, 0, 0, 11]


@pytest.mark.parametrize(
    "call, row, code",
    [
        (lambda: vardex.jd_array("gregorian", [1, 1, 31, 1], [1, 1, 2, 1], [2000, 2000, 2000, 99999]), 2, 4),
        (lambda: vardex.jd_array("gregorian", [1, 1, 1, 1], [1, 1, 1, 1], [2000, 2000, 99999, 2000]), 2, 5),
        (lambda: vardex.jd_array("gregorian", [1, BIG, 31], [1, 1, 2], [2000, 2000, 2000]), 1, 5),
        (lambda: vardex.jd_array("gregorian", [1, 31, BIG], [1, 2, 1], [2000, 2000, 2000]), 1, 4),
        (lambda: vardex.fields_array("bahai", [2460000, 2460001, 2000000]), 2, 6),
        (lambda: vardex.fields_array("julian", [2460000, LAST_JD + 1]), 1, 5),
        (lambda: vardex.fields_array("julian", np.array([2460000, None], dtype=object)), 1, 5),
        (lambda: vardex.parse_array("julian", ["10 2 1751", "31 2 1751"], mask=False), 1, 7),
        (lambda: vardex.parse_array("julian", ["10 2 1751", None, "x"], mask=False), 1, 7),
        (lambda: vardex.parse_array("julian", ["10 2 1751", "10 2 1751", "nonsense"], mask=False), 2, 7),
    ],
)
def test_without_mask_the_first_bad_row_raises_naming_it(call, row, code):
    with pytest.raises(vardex.Error) as caught:
        call()
    assert str(caught.value).startswith(f"row {row}: "), str(caught.value)
    assert caught.value.code == code, str(caught.value)


def test_parse_array_masks_bad_rows():
    texts = ["10 2 1751", None, float("nan"), "31 2 1751", "", "10 February 1751", 1751, "1751-02-10", "x\ud800",
             "10 2 1751\0", b"10 2 1751"]  # fmt: skip
    jds, valid = vardex.parse_array("julian", texts)
    assert valid.tolist() == [True, False, False, False, False, True, False, True, False, False, False]
    assert jds.tolist() == [2360651, 0, 0, 0, 0, 2360651, 0, 2360651, 0, 0, 0]
    as_array = vardex.parse_array("julian", np.array(["10 2 1751", "31 2 1751"]))
    assert as_array[1].tolist() == [True, False]
    empty, valid = vardex.parse_array("julian", [])
    assert empty.shape == (0,) and valid.shape == (0,)
    lazily = vardex.parse_array("julian", (text for text in ["10 2 1751", "11 2 1751", None]))
    assert lazily[0].tolist() == [2360651, 2360652, 0] and lazily[1].tolist() == [True, True, False]


def test_parse_array_takes_a_pandas_series():
    pandas = pytest.importorskip("pandas")
    series = pandas.Series(["10 2 1751", None, "bad", "11 2 1751"])
    jds, valid = vardex.parse_array("julian", series)
    assert valid.tolist() == [True, False, False, True] and jds.tolist() == [2360651, 0, 0, 2360652]
    jds, valid = vardex.parse_array("iso", pandas.Series(["2000-01-01", pandas.NA, float("nan")]))
    assert valid.tolist() == [True, False, False] and jds[0] == 2451545
    # Columns of a frame with missing numbers (pandas' Int64, or floats with NaN).
    frame = pandas.DataFrame({"d": [10, None, 11], "m": [2, 2, 2], "y": [1751, 1751, 1751]})
    for days in [frame["d"], frame["d"].astype("Int64")]:
        jds, valid = vardex.jd_array("julian", days, frame["m"], frame["y"], mask=True)
        assert valid.tolist() == [True, False, True] and jds.tolist() == [2360651, 0, 2360652]
    columns, valid = vardex.fields_array("julian", pandas.Series([2360651, None], dtype="Int64"), mask=True)
    assert valid.tolist() == [True, False] and columns["day"].tolist() == [10, 0]


# ---- Errors ---------------------------------------------------------------------------

UNKNOWN = "no such reckoning"


@pytest.mark.parametrize(
    "call, code",
    [
        (lambda: vardex.jd(UNKNOWN, 1, 1, 2000), 2),
        (lambda: vardex.valid(UNKNOWN, 1, 1, 2000), 2),
        (lambda: vardex.fields(UNKNOWN, 2451545), 2),
        (lambda: vardex.date_text(UNKNOWN, 2451545), 2),
        (lambda: vardex.parse_date(UNKNOWN, "1 1 2000"), 2),
        (lambda: vardex.tabulation(UNKNOWN, 2000), 2),
        (lambda: vardex.jd_array(UNKNOWN, [1], [1], [2000]), 2),
        (lambda: vardex.jd_array(UNKNOWN, [1], [1], [2000], mask=True), 2),
        (lambda: vardex.fields_array(UNKNOWN, [2451545], mask=True), 2),
        (lambda: vardex.parse_array(UNKNOWN, []), 2),
        (lambda: vardex.jd("chinese", 1, 1, 2000), 3),
        (lambda: vardex.valid("chinese", 1, 1, 2000), 3),
        (lambda: vardex.jd_array("chinese", [1], [1], [2000], mask=True), 3),
        (lambda: vardex.jd("gregorian", 31, 2, 2000), 4),
        (lambda: vardex.jd("gregorian", 1, 13, 2000), 4),
        (lambda: vardex.jd("gregorian", 1, 1, 100000), 5),
        (lambda: vardex.jd("gregorian", 1, 1, BIG), 5),
        (lambda: vardex.fields("gregorian", LAST_JD + 1), 5),
        (lambda: vardex.fields("gregorian", 2**70), 5),
        (lambda: vardex.report(LAST_JD + 1), 5),
        (lambda: vardex.date_text("iso", FIRST_JD - 1), 5),
        (lambda: vardex.fields("bahai", 2000000), 6),
        (lambda: vardex.parse_iso("not a date"), 7),
        (lambda: vardex.parse_iso(""), 7),
        (lambda: vardex.parse_edtf("1985-13-45"), 7),
        (lambda: vardex.parse_gedcom("31 FEB 1850"), 7),
        (lambda: vardex.parse_gedcom("1850", version="6.0"), 1),
        (lambda: vardex.jd_array("gregorian", [1, 1], [1], [2000]), 1),
        # A NUL would end the text early for C: "julian\0x" is not julian.
        (lambda: vardex.jd("julian\0x", 1, 1, 2000), 2),
        (lambda: vardex.jd_array("julian\0", [1], [1], [2000], mask=True), 2),
        (lambda: vardex.parse_date("julian", "10 2 1751\0 and more"), 7),
        (lambda: vardex.parse_iso("2000-01-01\0"), 7),
        (lambda: vardex.parse_edtf("1985\0"), 7),
        (lambda: vardex.parse_gedcom("1850\0"), 7),
    ],
)
def test_refusals_raise_vardex_error_with_the_code(call, code):
    with pytest.raises(vardex.Error) as caught:
        call()
    assert isinstance(caught.value, ValueError)
    assert caught.value.code == code, str(caught.value)
    assert str(caught.value)  # a message saying why


def test_wrong_types_are_type_errors():
    for call in [
        lambda: vardex.jd("gregorian", "1", 1, 2000),
        lambda: vardex.jd("gregorian", 1.5, 1, 2000),
        lambda: vardex.jd_array("gregorian", ["1"], [1], [2000]),
        lambda: vardex.jd_array("gregorian", "1", [1], [2000]),
        lambda: vardex.parse_array("julian", "10 2 1751"),
        lambda: vardex.fields_array("julian", ["2451545"]),
    ]:
        with pytest.raises(TypeError):
            call()


def test_valid_says_false_for_dates_that_are_not():
    assert vardex.valid("gregorian", 29, 2, 2000) and not vardex.valid("gregorian", 29, 2, 1900)
    assert vardex.valid("julian", 29, 2, 1900)
    assert not vardex.valid("gregorian", 1, 1, 100000)
    assert not vardex.valid("gregorian", BIG, 1, 2000)
    assert not vardex.valid("bahai", 1, 1, 0)
    assert vardex.valid("GREGORIAN", 1, 1, 2000)  # capitals pass, as on the command line


# ---- Reports and tabulations against the command line --------------------------------------


@pytest.mark.parametrize("jd", [0, 2299160, 2360651, 2460587, FIRST_JD, LAST_JD])
def test_report_is_the_command_lines(program, jd):
    assert vardex.report(jd) == program("convert", "jd", str(jd))
    text = vardex.report_json(jd)
    assert text == program("convert", "jd", str(jd), "--json")
    assert json.loads(text)["julianDay"] == jd


@pytest.mark.parametrize(
    "reckoning, year, almanac, as_json",
    [("gregorian", 2024, False, False), ("jewish", 5785, False, True), ("gregorian", 1752, True, False),
     ("republican", 2, True, True)],
)  # fmt: skip
def test_tabulation_is_the_command_lines(program, reckoning, year, almanac, as_json):
    args = ["almanac" if almanac else "calendar", reckoning, str(year)] + (["--json"] if as_json else [])
    assert vardex.tabulation(reckoning, year, almanac=almanac, json=as_json) == program(*args)


# ---- Readers --------------------------------------------------------------------------------


def test_parse_edtf():
    assert vardex.parse_edtf("1985-04-12") == {
        "earliest": 2446168, "latest": 2446168, "earliest_bound": "day", "latest_bound": "day",
        "level": 0, "kind": "date",
    }  # fmt: skip
    year = vardex.parse_edtf("1985")
    assert (year["earliest"], year["latest"]) == (gregorian_jd(1, 1, 1985), gregorian_jd(31, 12, 1985))
    open_end = vardex.parse_edtf("1985-04-12/..")
    assert open_end["latest"] is None and open_end["latest_bound"] == "open" and open_end["kind"] == "interval"
    unknown_end = vardex.parse_edtf("1985-04-12/")
    assert unknown_end["latest"] is None and unknown_end["latest_bound"] == "unknown"
    assert vardex.parse_edtf("[1667,1668]")["kind"] == "one of a set"
    assert vardex.parse_edtf("{1667,1668}")["kind"] == "all of a set"


def test_parse_gedcom():
    assert vardex.parse_gedcom("@#DJULIAN@ 10 FEB 1751") == {
        "earliest": 2360651, "latest": 2360651, "calendar": "julian", "qualifier": "", "note": "",
    }  # fmt: skip
    about = vardex.parse_gedcom("ABT 1850")
    assert about["qualifier"] == "ABT" and about["calendar"] == "gregorian"
    assert (about["earliest"], about["latest"]) == (gregorian_jd(1, 1, 1850), gregorian_jd(31, 12, 1850))
    before = vardex.parse_gedcom("BEF 1850")
    assert before["qualifier"] == "BEF" and before["earliest"] is None
    assert vardex.parse_gedcom("JULIAN 10 FEB 1751", version="7.0")["earliest"] == 2360651


# ---- The GIL ---------------------------------------------------------------------------------


def prepared(name, n=4_000_000):
    """A call of the array function `name` over n rows, its inputs made beforehand
    (numpy may let go of the GIL while it makes them)."""
    if name == "jd_array":
        days, months, years = np.ones(n, np.int32), np.ones(n, np.int32), np.full(n, 2000, np.int32)
        return lambda: vardex.jd_array("gregorian", days, months, years, mask=True)
    if name == "fields_array":
        jds = np.full(n, 2460000)
        return lambda: vardex.fields_array("jewish", jds, mask=True)
    if name == "parse_array":
        texts = ["10 2 1751"] * (n // 20)
        return lambda: vardex.parse_array("julian", texts)
    jds = np.full(n // 20, 2460000)
    return lambda: vardex.iso_array(jds)


@pytest.mark.parametrize("name", ["jd_array", "fields_array", "parse_array", "iso_array"])
def test_array_calls_let_other_threads_run(name):
    """Another Python thread makes progress while the batch converts.

    Python never takes the GIL from a thread within the (huge) switch
    interval, so the counter can move between the converting thread's two
    readings only if the call itself let go of the GIL."""
    call = prepared(name)
    progress = [0]
    during = []

    def convert():
        before = progress[0]
        call()
        during.append(progress[0] - before)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    try:
        worker = threading.Thread(target=convert)
        worker.start()
        while worker.is_alive():
            progress[0] += 1
            worker.join(0.0005)  # lets go of the GIL while it waits
    finally:
        sys.setswitchinterval(interval)
    assert during and during[0] > 0, f"{name} held the GIL"


def test_threads_convert_at_once_with_the_same_results():
    jds = np.arange(2400000, 2600000)
    want = vardex.fields_array("chinese", jds, mask=True)
    results = [None] * 4

    def convert(k):
        results[k] = vardex.fields_array("chinese", jds, mask=True)

    threads = [threading.Thread(target=convert, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for columns, valid in results:
        assert (valid == want[1]).all()
        assert all((columns[name] == want[0][name]).all() for name in want[0])


# ---- The package: stubs, docstrings, files ---------------------------------------------------


def test_stubs_parse_and_name_every_public_function(package_dir):
    tree = ast.parse((package_dir / "__init__.pyi").read_text(encoding="utf-8"))
    named = set()
    for node in tree.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            named.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            named.add(node.target.id)
    public = {name for name in dir(vardex._vardex) if not name.startswith("_")} | {"__version__"}
    assert public <= named, public - named
    assert set(vardex.__all__) <= named
    assert set(vardex.__all__) == public


def test_every_public_function_has_a_docstring():
    for name in vardex.__all__:
        value = getattr(vardex, name)
        if callable(value):
            assert value.__doc__ and len(value.__doc__.strip()) > 20, name
            if name != "Error":
                # The signature line names Python types, not the binding's.
                signature = value.__doc__.splitlines()[0]
                assert signature.startswith(name + "(") and "handle" not in signature, signature
                assert not signature.endswith("-> object"), signature
    assert vardex.__doc__ and "vardex.Error" in vardex.__doc__


def test_the_package_folder_holds_the_typed_marker(package_dir):
    assert (package_dir / "py.typed").exists()
    assert (package_dir / "__init__.pyi").exists()


def test_docstring_example_runs():
    assert vardex.jd("julian", 10, 2, 1751) == 2360651
    assert vardex.fields("gregorian", 2360651)["day"] == 21
    assert math.isclose(vardex.jd("gregorian", 1, 1, 2000), 2451545)

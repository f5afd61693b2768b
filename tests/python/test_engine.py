"""orvalis.engine against orvalis-cli engine, the same raw engine call."""

import numpy as np
import pytest

import orvalis

POINTS = [(654851.0, 4555903.0), (500000.0, 4200000.0), (12.5, 41.9)]

# (keyword arguments, the points): geographic, UTM, Transverse Mercator with
# parameters, Gauss-Boaga, and calls the engine refuses (an unknown code, a
# state-plane zone without its parameter files, UTM input without a zone, an
# unknown unit).
CALLS = [
    (dict(in_sys=1, in_zone=33, in_unit=2, in_datum=4, out_sys=0, out_zone=0, out_unit=4, out_datum=12), POINTS[:2]),
    (dict(in_sys=0, in_zone=0, in_unit=4, in_datum=12, out_sys=9, out_zone=0, out_unit=2, out_datum=12,
          out_parm=[0, 0, 0.9996, 0, 15000000, 0, 500000]), POINTS[2:]),
    (dict(in_sys=0, in_zone=0, in_unit=4, in_datum=20, out_sys=31, out_zone=33, out_unit=2, out_datum=20), POINTS[2:]),
    (dict(in_sys=31, in_zone=32, in_unit=2, in_datum=20, out_sys=1, out_zone=0, out_unit=5, out_datum=4),
     [(1520000.0, 5030000.0)]),
    (dict(in_sys=40, in_zone=0, in_unit=4, in_datum=12, out_sys=0, out_zone=0, out_unit=4, out_datum=12), POINTS[2:]),
    (dict(in_sys=0, in_zone=0, in_unit=4, in_datum=12, out_sys=2, out_zone=3900, out_unit=6, out_datum=0), POINTS[2:]),
    (dict(in_sys=1, in_zone=0, in_unit=2, in_datum=12, out_sys=0, out_zone=0, out_unit=4, out_datum=12), POINTS[:1]),
    (dict(in_sys=0, in_zone=0, in_unit=4, in_datum=12, out_sys=1, out_zone=33, out_unit=9, out_datum=12), POINTS[2:]),
]


def cli_engine(cli, arguments, points):
    options = []
    for name, value in arguments.items():
        option = "--" + name.replace("_", "-")
        options += [option, ",".join(map(repr, value)) if isinstance(value, list) else str(value)]
    result = cli("engine", *options, stdin="".join(f"{x!r} {y!r}\n" for x, y in points))
    assert result.returncode == 0, result.stderr
    rows = [line.split() for line in result.stdout.splitlines()]
    return [(float(x), float(y), int(code)) for x, y, code in rows]


@pytest.mark.parametrize("arguments,points", CALLS)
def test_equals_the_command_line(cli, arguments, points):
    expected = cli_engine(cli, arguments, points)
    x, y = np.array(points).T
    got_x, got_y, codes = orvalis.engine(x, y, **arguments)
    assert codes.dtype == np.int32
    np.testing.assert_array_equal(codes, [code for _, _, code in expected])
    np.testing.assert_array_equal(got_x, [ex for ex, _, _ in expected])
    np.testing.assert_array_equal(got_y, [ey for _, ey, _ in expected])
    got = orvalis.engine(*points[0], **arguments)
    assert [type(value) for value in got] == [float, float, int]
    np.testing.assert_array_equal(got, expected[0])


def test_more_than_fifteen_parameters_are_refused():
    with pytest.raises(ValueError, match="in_parm"):
        orvalis.engine(0.0, 0.0, in_sys=0, in_zone=0, in_unit=4, in_datum=12, out_sys=0, out_zone=0, out_unit=4,
                       out_datum=12, in_parm=[0.0] * 16)


def test_error_report_goes_to_its_file(cli, tmp_path):
    arguments = dict(in_sys=40, in_zone=0, in_unit=4, in_datum=12, out_sys=0, out_zone=0, out_unit=4, out_datum=12,
                     err_mode=1)
    cli_report, report = tmp_path / "cli.txt", tmp_path / "python.txt"
    cli_engine(cli, {**arguments, "err_file": str(cli_report)}, POINTS[2:])
    orvalis.engine(*POINTS[2], **arguments, err_file=str(report))
    assert report.read_text() == cli_report.read_text() != ""


def test_a_pair_that_is_not_two_numbers_is_refused():
    # Geographic WGS84 degrees to UTM 33 metres; the engine itself would carry NaN through as success.
    arguments = dict(in_sys=0, in_zone=0, in_unit=4, in_datum=12, out_sys=1, out_zone=33, out_unit=2, out_datum=12)
    x, y, code = orvalis.engine([float("nan"), 15.0, float("inf")], [41.9, float("nan"), 41.9], **arguments)
    np.testing.assert_array_equal(code, [-1, -1, -1])
    assert np.isnan(x).all() and np.isnan(y).all()
    assert orvalis.engine(float("nan"), 41.9, **arguments)[2] == -1
    assert orvalis.engine(15.0, 41.9, **arguments)[2] == 0

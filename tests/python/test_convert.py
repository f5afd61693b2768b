"""orvalis.convert against orvalis-cli point, and what it does with shapes,
dtypes, points it does not convert and bad system names."""

import threading

import numpy as np
import pytest

import orvalis

# Routes through every correction and the plain datum shifts, with points
# inside Italy; the expected values come from orvalis-cli point --no-round.
ROUTES = [
    ("utm:33:ed50", "geo:wgs84", [(654851, 4555903), (500000, 4200000), (700000, 4650000)]),
    ("EPSG:23033", "EPSG:4326", [(654851, 4555903), (412345.5, 4987654.25)]),
    ("gb:east", "utm:33:ed50", [(2600000, 4650000), (2450000, 4500000), (2700000, 4300000)]),
    ("gb:west", "geo:wgs84", [(1520000, 5030000), (1530000, 5040000), (1400000, 4900000)]),
    ("geo:wgs84", "gb:east", [(12.5, 41.9), (15.0, 40.5), (13.25, 43.125)]),
    ("utm:32:wgs84", "gb:west", [(500000, 5000000), (450000, 4950000)]),
    ("geo:roma40", "utm:33:wgs84", [(12.5, 41.9), (14.0, 42.0)]),
    ("geo:ed50", "geo:roma40", [(9.5, 45.5), (11.0, 44.0)]),
    ("EPSG:3004", "EPSG:32633", [(2600000, 4650000)]),
]


def cli_points(cli, src, dst, points, returncode=0):
    result = cli("point", "--no-round", "--from", src, "--to", dst,
                 stdin="".join(f"{x!r} {y!r}\n" for x, y in points))
    assert result.returncode == returncode, result.stderr
    return np.array([[float(value) for value in line.split()] for line in result.stdout.splitlines()])


@pytest.mark.parametrize("src,dst,points", ROUTES, ids=[f"{s}->{d}" for s, d, _ in ROUTES])
def test_equals_the_command_line(cli, src, dst, points):
    expected = cli_points(cli, src, dst, points)
    x, y = np.array(points, dtype=float).T
    got_x, got_y, status = orvalis.convert(x, y, src, dst, with_status=True)
    np.testing.assert_array_equal(got_x, expected[:, 0])
    np.testing.assert_array_equal(got_y, expected[:, 1])
    np.testing.assert_array_equal(status, orvalis.CONVERTED)
    # One point at a time, as scalars, the same.
    for (px, py), (ex, ey) in zip(points, expected):
        assert orvalis.convert(px, py, src, dst) == (ex, ey)


def test_points_not_converted_are_nan_with_their_status(cli):
    # Outside the area of the Gauss-Boaga corrections: orvalis-cli prints
    # its marker -1 -1 for them.
    outside = [(2400000.0, 3500000.0), (2600000.0, 5500000.0)]
    assert np.all(cli_points(cli, "gb:east", "utm:33:ed50", outside, returncode=1) == -1)
    # A UTM easting and a West easting given as Gauss-Boaga East, longitude
    # and latitude exchanged: refused before conversion.
    x = np.array([2600000.0, *[p[0] for p in outside], np.nan, 2600000.0, 654851.0, 1520000.0])
    y = np.array([4650000.0, *[p[1] for p in outside], 4650000.0, np.inf, 4555903.0, 5030000.0])
    got_x, got_y, status = orvalis.convert(x, y, "gb:east", "utm:33:ed50", with_status=True)
    assert status.dtype == np.uint8
    np.testing.assert_array_equal(
        status, [orvalis.CONVERTED, orvalis.OUTSIDE_AREA, orvalis.OUTSIDE_AREA,
                 orvalis.NOT_CONVERTIBLE, orvalis.NOT_CONVERTIBLE, orvalis.FAR_FROM_ZONE, orvalis.OTHER_GB_ZONE])
    _, _, swapped = orvalis.convert(41.9, 12.5, "geo:wgs84", "utm:33:wgs84", with_status=True)
    assert swapped == orvalis.LON_LAT_SWAPPED
    assert not np.isnan(got_x[0]) and not np.isnan(got_y[0])
    assert np.isnan(got_x[1:]).all() and np.isnan(got_y[1:]).all()


@pytest.mark.parametrize("lon,lat", [(12.5, 90.0), (12.5, -91.0), (-180.0, 41.9), (360.0, 41.9)])
def test_geographic_input_out_of_range_is_not_convertible(cli, lon, lat):
    # The command line refuses such a point outright.
    assert cli("point", "--from", "geo:wgs84", "--to", "utm:33:wgs84", repr(lon), repr(lat)).returncode == 1
    x, y, status = orvalis.convert([12.5, lon], [41.9, lat], "geo:wgs84", "utm:33:wgs84", with_status=True)
    np.testing.assert_array_equal(status, [orvalis.CONVERTED, orvalis.NOT_CONVERTIBLE])
    assert np.isnan(x[1]) and np.isnan(y[1])


def test_shapes_and_dtypes():
    reference_x, reference_y = orvalis.convert(2600000.0, 4650000.0, "gb:east", "utm:33:ed50")
    for dtype in (np.float64, np.float32, np.int64, np.int32, np.uint32):
        x = np.full((2, 3), 2600000, dtype=dtype)
        y = np.full((2, 3), 4650000, dtype=dtype)
        got_x, got_y = orvalis.convert(x, y, "gb:east", "utm:33:ed50")
        assert got_x.shape == got_y.shape == (2, 3)
        assert got_x.dtype == got_y.dtype == np.float64
        np.testing.assert_array_equal(got_x, reference_x)
        np.testing.assert_array_equal(got_y, reference_y)
        # The inputs are left as they were.
        assert (x == 2600000).all() and (y == 4650000).all()
    # A non-contiguous view, Python lists, a scalar broadcast against an array.
    wide = np.array([[2600000.0, 0.0], [2600000.0, 0.0]])
    got_x, _ = orvalis.convert(wide[:, 0], [4650000, 4650000], "gb:east", "utm:33:ed50")
    np.testing.assert_array_equal(got_x, [reference_x, reference_x])
    got_x, got_y = orvalis.convert(2600000, np.full(3, 4650000.0), "gb:east", "utm:33:ed50")
    assert got_x.shape == (3,)
    np.testing.assert_array_equal(got_y, reference_y)
    # Scalars in, floats out, NumPy scalars too.
    got = orvalis.convert(np.float32(2600000), 4650000, "gb:east", "utm:33:ed50", with_status=True)
    assert [type(value) for value in got] == [float, float, int]
    # Empty arrays.
    got_x, got_y, status = orvalis.convert(np.empty((0, 2)), np.empty((0, 2)), "gb:east", "utm:33:ed50",
                                           with_status=True)
    assert got_x.shape == got_y.shape == status.shape == (0, 2)


@pytest.mark.parametrize("values", [
    np.array([2600000 + 1j]),                       # the imaginary part would be dropped
    np.array(["2600000"]),                          # a string would be parsed
    np.array(["2026-01-01"], dtype="datetime64[D]"),
    np.array([2600000, None], dtype=object),
], ids=["complex", "string", "datetime", "object"])
def test_values_that_are_not_real_numbers_are_refused(values):
    for x, y in ((values, np.full(values.shape, 4650000.0)), (np.full(values.shape, 2600000.0), values)):
        with pytest.raises(TypeError, match="not real numbers"):
            orvalis.convert(x, y, "gb:east", "utm:33:ed50")
        with pytest.raises(TypeError, match="not real numbers"):
            orvalis.engine(x, y, in_sys=0, in_zone=0, in_unit=4, in_datum=12,
                           out_sys=1, out_zone=33, out_unit=2, out_datum=12)


def test_masked_points_stay_masked_and_are_not_converted():
    reference_x, reference_y = orvalis.convert(2600000.0, 4650000.0, "gb:east", "utm:33:ed50")
    # The masked value is one the conversion would refuse if it were read.
    x = np.ma.masked_array([2600000.0, 9e99, 2600000.0], mask=[False, True, False])
    y = np.array([4650000.0, 4650000.0, 4650000.0])
    got_x, got_y, status = orvalis.convert(x, y, "gb:east", "utm:33:ed50", with_status=True)
    for result in (got_x, got_y, status):
        assert np.ma.isMaskedArray(result)
        np.testing.assert_array_equal(np.ma.getmaskarray(result), [False, True, False])
    np.testing.assert_array_equal(got_x.compressed(), [reference_x, reference_x])
    np.testing.assert_array_equal(got_y.compressed(), [reference_y, reference_y])
    assert status[0] == orvalis.CONVERTED and status.data[1] == orvalis.NOT_CONVERTIBLE


def test_ctrl_c_ends_a_long_conversion_between_blocks():
    import os
    import signal
    import time
    x = np.full(6_000_000, 2600000.0)
    y = np.full(6_000_000, 4650000.0)
    start = time.monotonic()
    orvalis.convert(x, y, "gb:east", "utm:33:ed50", threads=1)
    whole = time.monotonic() - start
    # Ctrl-C a tenth of the way in: answered at the next block, long before
    # the end (a call that only checked at its end would take the whole time).
    timer = threading.Timer(whole / 10, lambda: os.kill(os.getpid(), signal.SIGINT))
    start = time.monotonic()
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            orvalis.convert(x, y, "gb:east", "utm:33:ed50", threads=1)
    finally:
        timer.cancel()
    assert time.monotonic() - start < whole * 0.6


def test_shapes_that_do_not_broadcast_are_refused():
    with pytest.raises(ValueError):
        orvalis.convert(np.zeros(3), np.zeros(4), "gb:east", "utm:33:ed50")


@pytest.mark.parametrize("src,dst", [
    ("utm:61:ed50", "geo:wgs84"), ("utm:33:nad27", "geo:wgs84"), ("gb:34", "geo:wgs84"),
    ("geo:wgs84", "EPSG:2000"), ("geo:wgs84", ""), ("geo:wgs84", "lambert"),
])
def test_bad_system_names(cli, src, dst):
    assert cli("point", "--from", src, "--to", dst, "1", "2").returncode == 2
    with pytest.raises(orvalis.SystemNameError) as raised:
        orvalis.convert(1.0, 2.0, src, dst)
    assert isinstance(raised.value, ValueError) and isinstance(raised.value, orvalis.Error)
    assert str(raised.value).startswith("src: " if src != "geo:wgs84" else "dst: ")


def test_threads_give_the_results_of_one_thread():
    rng = np.random.default_rng(16)
    x = rng.uniform(2300000, 2800000, 100_000)
    y = rng.uniform(4000000, 5200000, 100_000)
    one = orvalis.convert(x, y, "gb:east", "utm:33:ed50", threads=1, with_status=True)
    for threads in (None, 3):
        for expected, got in zip(one, orvalis.convert(x, y, "gb:east", "utm:33:ed50", threads=threads,
                                                      with_status=True)):
            np.testing.assert_array_equal(got, expected)
    with pytest.raises(ValueError):
        orvalis.convert(x, y, "gb:east", "utm:33:ed50", threads=0)


def test_two_python_threads_convert_at_once():
    # Each Python thread converts its own route while the other does, on
    # one core each: the GIL is released inside convert.
    rng = np.random.default_rng(7)
    jobs = [(rng.uniform(2300000, 2800000, 50_000), rng.uniform(4000000, 5200000, 50_000),
             "gb:east", "utm:33:ed50"),
            (rng.uniform(8, 18, 50_000), rng.uniform(37, 47, 50_000), "geo:wgs84", "gb:west")]
    expected = [orvalis.convert(x, y, src, dst, threads=1) for x, y, src, dst in jobs]
    results = [None] * len(jobs)
    start = threading.Barrier(len(jobs))

    def work(index):
        x, y, src, dst = jobs[index]
        start.wait()
        results[index] = [orvalis.convert(x, y, src, dst, threads=1) for _ in range(3)]

    threads = [threading.Thread(target=work, args=(index,)) for index in range(len(jobs))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for got_runs, (expected_x, expected_y) in zip(results, expected):
        for got_x, got_y in got_runs:
            np.testing.assert_array_equal(got_x, expected_x)
            np.testing.assert_array_equal(got_y, expected_y)

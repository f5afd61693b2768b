"""orvalis.convert and convert_file through NTv2 grids: against the shifts the
test writes into a grid, against PROJ's cct on a real grid, and against
orvalis-cli --grid for points, points no grid covers and refused files."""

import math
import pathlib
import struct
import subprocess

import numpy as np
import pytest

import orvalis

# A 3 x 3 grid one degree apart from 12°E 41°N to 14°E 43°N; shifts in seconds
# of arc (east, north), rows from south to north, each from west to east. All
# exact in single precision.
SHIFTS = [
    [(1.0, 2.0), (1.5, 2.5), (2.0, 3.5)],      # 41°N
    [(0.5, 1.0), (1.25, 2.25), (3.0, 4.0)],    # 42°N
    [(-1.0, 0.5), (0.0, -0.5), (2.5, 1.5)],    # 43°N
]


def ntv2_bytes(system_from="ROMA40", system_to="RDN2008"):
    """A one-sub-grid NTv2 file (little-endian) holding SHIFTS."""
    def text(key, value):
        return key.ljust(8).encode() + value.ljust(8).encode()

    def integer(key, value):
        return key.ljust(8).encode() + struct.pack("<i4x", value)

    def real(key, value):
        return key.ljust(8).encode() + struct.pack("<d", value)

    data = (integer("NUM_OREC", 11) + integer("NUM_SREC", 11) + integer("NUM_FILE", 1)
            + text("GS_TYPE", "SECONDS") + text("VERSION", "NTv2.0")
            + text("SYSTEM_F", system_from) + text("SYSTEM_T", system_to)
            + real("MAJOR_F", 6378388.0) + real("MINOR_F", 6356911.946)
            + real("MAJOR_T", 6378137.0) + real("MINOR_T", 6356752.314))
    # Longitudes are positive west in NTv2, and so is the longitude shift;
    # each row runs from east to west.
    data += (text("SUB_NAME", "ITALIA") + text("PARENT", "NONE") + text("CREATED", "20240101")
             + text("UPDATED", "20240101") + real("S_LAT", 41 * 3600.0) + real("N_LAT", 43 * 3600.0)
             + real("E_LONG", -14 * 3600.0) + real("W_LONG", -12 * 3600.0)
             + real("LAT_INC", 3600.0) + real("LONG_INC", 3600.0) + integer("GS_COUNT", 9))
    for row in SHIFTS:
        for east, north in reversed(row):
            data += struct.pack("<4f", north, -east, 0.01, 0.01)
    return data + text("END", "")


@pytest.fixture
def grid(tmp_path):
    path = tmp_path / "roma40.gsb"
    path.write_bytes(ntv2_bytes())
    return path


def cli_point(cli, src, dst, grid_arguments, points, *extra):
    arguments = ["point", "--no-round", "--from", src, "--to", dst, *extra]
    for argument in grid_arguments:
        arguments += ["--grid", str(argument)]
    return cli(*arguments, stdin="".join(f"{x!r} {y!r}\n" for x, y in points))


def messages(result):
    """The command line's messages on standard error, without its name."""
    return "\n".join(line.removeprefix("orvalis-cli: ") for line in result.stderr.splitlines())


def numbers(output):
    return np.array([[float(value) for value in line.split()] for line in output.splitlines()])


def test_the_grid_shifts_a_node_and_the_centre_of_a_cell(grid):
    # At a node the shift is the node's; at a cell's centre the mean of its
    # four nodes, both directions of the grid.
    x, y, status = orvalis.convert([13.0, 12.5], [42.0, 41.5], "geo:roma40", "geo:rdn2008", grid=grid,
                                   with_status=True)
    np.testing.assert_allclose(x, [13 + 1.25 / 3600, 12.5 + 1.0625 / 3600], rtol=0, atol=1e-10)
    np.testing.assert_allclose(y, [42 + 2.25 / 3600, 41.5 + 1.9375 / 3600], rtol=0, atol=1e-10)
    np.testing.assert_array_equal(status, orvalis.CONVERTED)
    back_x, back_y = orvalis.convert(x, y, "geo:rdn2008", "geo:roma40", grid=str(grid))
    np.testing.assert_allclose(back_x, [13.0, 12.5], rtol=0, atol=1e-10)
    np.testing.assert_allclose(back_y, [42.0, 41.5], rtol=0, atol=1e-10)


# Routes the grid serves, with projected systems at either end.
ROUTES = [
    ("geo:roma40", "geo:rdn2008", [(12.5, 41.5), (13.2, 42.7), (12.0, 41.0)]),
    ("gb:east", "utm:33:rdn2008", [(2350000, 4650000), (2420000, 4700000)]),
    ("utm:33:rdn2008", "gb:east", [(300000, 4650000), (370000, 4700000)]),
    ("gb:east", "geo:wgs84", [(2350000, 4650000)]),
    ("geo:etrs89", "gb:east", [(12.5, 41.5), (13.9, 42.9)]),
]


@pytest.mark.parametrize("src,dst,points", ROUTES, ids=[f"{s}->{d}" for s, d, _ in ROUTES])
def test_equals_the_command_line(cli, grid, src, dst, points):
    result = cli_point(cli, src, dst, [grid], points)
    assert result.returncode == 0, result.stderr
    expected = numbers(result.stdout)
    x, y = np.array(points, dtype=float).T
    got_x, got_y, status = orvalis.convert(x, y, src, dst, grid=[grid], with_status=True)
    np.testing.assert_array_equal(got_x, expected[:, 0])
    np.testing.assert_array_equal(got_y, expected[:, 1])
    np.testing.assert_array_equal(status, orvalis.CONVERTED)
    # Not the local corrections: they move these points by metres.
    plain_x, plain_y = orvalis.convert(x, y, src, dst)
    assert np.all(np.hypot(plain_x - got_x, plain_y - got_y) > (1e-6 if dst.startswith("geo") else 0.1))


def test_outside_the_grids_and_the_fallback(cli, grid):
    # Milan lies outside the grid: refused, or converted by the corrections.
    x = np.array([12.5, 9.19])
    y = np.array([41.5, 45.46])
    got_x, got_y, status = orvalis.convert(x, y, "geo:roma40", "geo:rdn2008", grid=grid, with_status=True)
    np.testing.assert_array_equal(status, [orvalis.CONVERTED, orvalis.OUTSIDE_GRIDS])
    assert not math.isnan(got_x[0]) and math.isnan(got_x[1]) and math.isnan(got_y[1])
    assert orvalis.OUTSIDE_GRIDS not in (orvalis.CONVERTED, orvalis.OUTSIDE_AREA, orvalis.NOT_CONVERTIBLE)

    result = cli_point(cli, "geo:roma40", "geo:rdn2008", [grid], zip(x, y), "--grid-fallback")
    assert result.returncode == 0, result.stderr
    expected = numbers(result.stdout)
    got_x, got_y, status = orvalis.convert(x, y, "geo:roma40", "geo:rdn2008", grid=grid, grid_fallback=True,
                                           with_status=True)
    np.testing.assert_array_equal(got_x, expected[:, 0])
    np.testing.assert_array_equal(got_y, expected[:, 1])
    np.testing.assert_array_equal(status, orvalis.CONVERTED)
    # The corrections' own result for the point outside.
    np.testing.assert_array_equal([got_x[1], got_y[1]], orvalis.convert(9.19, 45.46, "geo:roma40", "geo:rdn2008"))

    with pytest.raises(ValueError, match="grid_fallback needs grid"):
        orvalis.convert(x, y, "geo:roma40", "geo:rdn2008", grid_fallback=True)


def test_the_method_of_each_point(cli, grid):
    # Rome through the grid, Milan (outside it) by the corrections, a point
    # refused: the methods, and their words with the accuracy the README
    # gives (the grid's nodes record 0.01", 0.31 m; the corrections ±5 m).
    x = np.array([12.5, 9.19, 91.0])
    y = np.array([41.5, 45.46, 41.5])
    got_x, got_y, status, method = orvalis.convert(x, y, "geo:roma40", "geo:rdn2008", grid=grid,
                                                   grid_fallback=True, with_status=True, with_method=True)
    assert method.dtype == np.int32 and method.shape == (3,)
    np.testing.assert_array_equal(method & 0xF, [orvalis.METHOD_GRID, orvalis.METHOD_LOCAL_CORRECTIONS,
                                                 orvalis.METHOD_NONE])
    assert orvalis.describe_method(method[0], grid=grid) == "grid roma40.gsb: ±0.31 m"
    assert orvalis.describe_method(method[0], grid=grid, lang="it") == "griglia roma40.gsb: ±0,31 m"
    assert orvalis.describe_method(method[1]) == "local corrections (region 2), outside the grids: ±5 m"
    assert orvalis.describe_method(method[2]) == ""
    # The same words as orvalis-cli point --explain, point for point.
    result = cli_point(cli, "geo:roma40", "geo:rdn2008", [grid], zip(x[:2], y[:2]), "--grid-fallback", "--explain")
    assert messages(result).splitlines()[:2] == [orvalis.describe_method(m, grid=grid) for m in method[:2]]
    # Scalars, and the method alone.
    assert orvalis.convert(12.5, 41.5, "geo:roma40", "utm:33:roma40", with_method=True)[2] == orvalis.METHOD_PROJECTION
    _, _, shift = orvalis.convert(12.5, 41.5, "geo:ed50", "geo:wgs84", with_method=True)
    assert orvalis.describe_method(shift) == "three-parameter shift ED50-WGS84: ±10 m"

    with pytest.raises(ValueError, match="pass the same grid argument"):
        orvalis.describe_method(method[0])
    with pytest.raises(ValueError, match="no method"):
        orvalis.describe_method(15)


def test_a_stated_pair_and_grids_tried_in_order(cli, tmp_path, grid):
    named = tmp_path / "named.gsb"
    named.write_bytes(ntv2_bytes("MM", "NEW"))
    # Names not known: the file is refused, as on the command line.
    with pytest.raises(orvalis.GridError) as raised:
        orvalis.convert(12.5, 41.5, "geo:roma40", "geo:wgs84", grid=named)
    result = cli_point(cli, "geo:roma40", "geo:wgs84", [named], [(12.5, 41.5)])
    assert result.returncode == 3
    assert str(raised.value) in messages(result)
    assert 'the grid converts from "MM" to "NEW": systems not recognised' in str(raised.value)

    stated = f"{named}:roma40:wgs84"
    x, y = orvalis.convert(12.5, 41.5, "geo:roma40", "geo:wgs84", grid=stated)
    assert x == pytest.approx(12.5 + 1.0625 / 3600, abs=1e-10)
    assert y == pytest.approx(41.5 + 1.9375 / 3600, abs=1e-10)
    with pytest.raises(ValueError, match="names the same datum twice"):
        orvalis.convert(12.5, 41.5, "geo:roma40", "geo:wgs84", grid=f"{named}:wgs84:rdn2008")

    # A real grid from elsewhere (Germany), stated as serving ROMA40 ->
    # ETRS89, shifts as PROJ's cct does; points outside it fall to the
    # second grid given, which does not cover them either.
    beta = pathlib.Path("/usr/share/proj/BETA2007.gsb")
    cct = subprocess.run(["cct", "+proj=hgridshift", f"+grids={beta}"], input="10 52 0 0\n7.5 50.25 0 0\n",
                         capture_output=True, text=True, check=True)
    expected = numbers(cct.stdout)[:, :2]
    x, y, status = orvalis.convert([10, 7.5, 12.5], [52, 50.25, 41.5], "geo:roma40", "geo:etrs89",
                                   grid=[f"{beta}:roma40:etrs89", grid], with_status=True)
    np.testing.assert_allclose(np.column_stack([x, y])[:2], expected, rtol=0, atol=1e-9)
    np.testing.assert_array_equal(status, orvalis.CONVERTED)
    assert x[2] == pytest.approx(12.5 + 1.0625 / 3600, abs=1e-10)


@pytest.mark.parametrize("damage", ["truncated", "missing", "not NTv2"])
def test_a_damaged_grid_raises_the_command_lines_message(cli, tmp_path, damage):
    path = tmp_path / "bad.gsb"
    if damage == "truncated":
        path.write_bytes(ntv2_bytes()[:300])
    elif damage == "not NTv2":
        path.write_bytes(b"x,y\n1,2\n" * 40)
    result = cli_point(cli, "geo:roma40", "geo:rdn2008", [path], [(12.5, 41.5)])
    assert result.returncode == 3
    with pytest.raises(orvalis.GridError) as raised:
        orvalis.convert(12.5, 41.5, "geo:roma40", "geo:rdn2008", grid=path)
    assert isinstance(raised.value, orvalis.FileError)
    assert str(path) in str(raised.value)
    assert str(raised.value) in messages(result)
    # The file conversion refuses it before reading anything, in Italian too.
    source = tmp_path / "in.csv"
    source.write_text("12.5,41.5\n")
    for lang, flags in (("en", []), ("it", ["--lang", "it"])):
        result = cli("file", *flags, "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", str(path),
                     str(source), str(tmp_path / f"out-{lang}.csv"))
        assert result.returncode == 3
        with pytest.raises(orvalis.GridError) as raised:
            orvalis.convert_file(source, tmp_path / f"out-{lang}.csv", "geo:roma40", "geo:rdn2008", grid=path,
                                 lang=lang)
        assert str(raised.value) in messages(result)
        assert not (tmp_path / f"out-{lang}.csv").exists()


def test_convert_file_through_the_grid(cli, tmp_path, grid):
    source = tmp_path / "in.csv"
    source.write_text("12.5,41.5\n9.19,45.46\n13,42\n")
    # The line outside stops the conversion, as on the command line.
    result = cli("file", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", str(grid), str(source),
                 str(tmp_path / "cli.csv"))
    assert result.returncode != 0
    with pytest.raises(orvalis.ConversionStopped) as raised:
        orvalis.convert_file(source, tmp_path / "py.csv", "geo:roma40", "geo:rdn2008", grid=grid)
    assert "line 2: no loaded grid covers the point" in str(raised.value)
    assert str(raised.value) in messages(result)

    # With the fallback: the same file as orvalis-cli writes.
    result = cli("file", "--from", "geo:roma40", "--to", "geo:rdn2008", "--grid", str(grid), "--grid-fallback",
                 str(source), str(tmp_path / "cli.csv"))
    assert result.returncode == 0, result.stderr
    summary = orvalis.convert_file(source, tmp_path / "py.csv", "geo:roma40", "geo:rdn2008", grid=[grid],
                                   grid_fallback=True)
    assert (tmp_path / "py.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()
    # Two points through the grid, Milan by the corrections; the methods
    # listed as orvalis-cli lists them.
    assert summary[:2] == (3, "lines") and summary.seconds >= 0 and summary.points == 3
    assert summary.methods == (
        orvalis.MethodCount(orvalis.METHOD_GRID, "grid roma40.gsb", "±0.31 m", 2),
        orvalis.MethodCount(orvalis.METHOD_LOCAL_CORRECTIONS, "local corrections, outside the grids", "±5 m", 1),
    )
    for method in summary.methods:
        points = "point" if method.points == 1 else "points"
        assert f"{method.name}: {method.points} {points}, {method.accuracy}" in messages(result)
    italian = orvalis.convert_file(source, tmp_path / "py.csv", "geo:roma40", "geo:rdn2008", grid=[grid],
                                   grid_fallback=True, overwrite=True, lang="it")
    assert [(method.name, method.accuracy) for method in italian.methods] == [
        ("griglia roma40.gsb", "±0,31 m"), ("correzioni locali, fuori dalle griglie", "±5 m")]


def test_dask_passes_the_grids(tmp_path, grid, monkeypatch):
    dask_orvalis = pytest.importorskip("orvalis.dask")
    import dask
    import dask.array as da

    # A relative path still names the grid once the graph runs elsewhere.
    monkeypatch.chdir(tmp_path)
    x = np.array([12.5, 13.0, 9.19, 12.25])
    y = np.array([41.5, 42.0, 45.46, 42.75])
    expected = orvalis.convert(x, y, "geo:roma40", "geo:rdn2008", grid=grid, with_status=True)
    arrays = dask_orvalis.convert_array(da.from_array(x, chunks=2), da.from_array(y, chunks=2), "geo:roma40",
                                        "geo:rdn2008", grid=grid.name, with_status=True)
    monkeypatch.chdir("/")
    with dask.config.set(scheduler="synchronous"):
        got = dask.compute(*arrays)
    for got_array, expected_array in zip(got, expected):
        np.testing.assert_array_equal(got_array, expected_array)
    with pytest.raises(orvalis.GridError):
        dask_orvalis.convert_array(da.from_array(x), da.from_array(y), "geo:roma40", "geo:rdn2008",
                                   grid=tmp_path / "none.gsb")

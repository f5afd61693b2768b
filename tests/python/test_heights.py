"""orvalis.convert with heights through a geoid, against PROJ's cct on
Debian's EGM96 grid. The undulations N were read once from
  cct -d 6 +proj=vgridshift +grids=/usr/share/proj/egm96_15.gtx +multiplier=1
at these WGS84 places: 12.5 41.9 48.480958; 9.19 45.46 42.519972; 7.32 45.74
53.011948. The ED50 place that shifts to 12.5 41.9 comes from cs2cs
+proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121."""

import shutil
import subprocess

import numpy as np
import pytest

import orvalis

EGM96 = "/usr/share/proj/egm96_15.gtx"

LON = np.array([12.5, 9.19, 7.32])
LAT = np.array([41.9, 45.46, 45.74])
N = np.array([48.480958, 42.519972, 53.011948])


def test_heights_to_sea_level_and_back():
    h = np.array([100.0, 0.0, 2000.0])
    x, y, height = orvalis.convert(LON, LAT, "geo:wgs84", "geo:ed50", h=h, geoid=EGM96)
    np.testing.assert_allclose(height, h - N, atol=1e-3)
    plain_x, plain_y = orvalis.convert(LON, LAT, "geo:wgs84", "geo:ed50")
    np.testing.assert_array_equal(x, plain_x)
    np.testing.assert_array_equal(y, plain_y)
    # From sea level: N where the point lands on WGS84.
    _, _, back = orvalis.convert(12.500926063, 41.900990081, "geo:ed50", "geo:wgs84", h=51.519042, geoid=EGM96)
    assert back == pytest.approx(100.0, abs=1e-3)


def test_many_heights_on_threads_with_points_without_one():
    count = 50_000
    lon = np.resize(LON, count)
    lat = np.resize(LAT, count)
    h = np.resize(np.array([10.0, np.nan, 20.0]), count)
    _, _, height, status = orvalis.convert(lon, lat, "geo:wgs84", "gb:west", h=h, geoid=EGM96, threads=4,
                                           with_status=True)
    assert (status == orvalis.CONVERTED).all()
    expected = np.resize(np.array([10.0 - N[0], np.nan, 20.0 - N[2]]), count)
    np.testing.assert_allclose(height, expected, atol=1e-3)


def test_one_kind_passes_heights_unchanged_without_a_geoid():
    _, _, height = orvalis.convert(LON, LAT, "geo:wgs84", "utm:32:rdn2008", h=[1.0, 2.0, 3.0])
    np.testing.assert_array_equal(height, [1.0, 2.0, 3.0])


def test_between_kinds_without_a_geoid():
    with pytest.raises(ValueError, match="geoid.*keep_heights"):
        orvalis.convert(12.5, 41.9, "geo:wgs84", "gb:east", h=100.0)
    _, _, height = orvalis.convert(12.5, 41.9, "geo:wgs84", "gb:east", h=100.0, keep_heights=True)
    assert height == 100.0
    with pytest.raises(ValueError, match="geoid and keep_heights"):
        orvalis.convert(12.5, 41.9, "geo:wgs84", "gb:east", h=100.0, geoid=EGM96, keep_heights=True)
    # Without heights, as ever.
    assert len(orvalis.convert(12.5, 41.9, "geo:wgs84", "gb:east")) == 2


def test_outside_the_geoid_grid(tmp_path):
    translate = shutil.which("gdal_translate")
    assert translate is not None
    italy = tmp_path / "italy.gtx"
    subprocess.run([translate, "-q", "-of", "GTX", "-projwin", "6", "48", "19", "36", EGM96, str(italy)], check=True)
    x, y, height, status = orvalis.convert([12.5, 3.0], [41.9, 41.0], "geo:wgs84", "utm:31:ed50", h=[10.0, 10.0],
                                           geoid=italy, with_status=True)
    assert list(status) == [orvalis.CONVERTED, orvalis.OUTSIDE_GEOID]
    assert height[0] == pytest.approx(10.0 - N[0], abs=1e-3)
    assert np.isnan([x[1], y[1], height[1]]).all()


def test_method_names_the_geoid():
    _, _, _, method = orvalis.convert(12.5, 41.9, "geo:wgs84", "geo:ed50", h=1.0, geoid=EGM96, with_method=True)
    assert "heights through the geoid egm96_15.gtx" in orvalis.describe_method(method, geoid=EGM96)
    with pytest.raises(ValueError, match="geoid"):
        orvalis.describe_method(method)


def test_geoid_that_cannot_be_used(tmp_path):
    with pytest.raises(orvalis.GridError, match="missing.gtx"):
        orvalis.convert(12.5, 41.9, "geo:wgs84", "geo:ed50", h=1.0, geoid=tmp_path / "missing.gtx")


def test_convert_file_with_a_height_column(tmp_path):
    # Rome on UTM 33 WGS84 (proj +proj=utm +zone=33 +datum=WGS84), N as above.
    src = tmp_path / "rover.csv"
    src.write_text("ID;E;N;H\nP1;292624.875;4641695.878;100.0;fix\n")
    dst = tmp_path / "out.csv"
    dst.write_text("old output\n")
    with pytest.raises(ValueError, match="geoid.*keep_heights"):
        orvalis.convert_file(src, dst, "utm:33:wgs84", "utm:33:ed50", overwrite=True, header_lines=1,
                             columns=(2, 3, 4))
    assert dst.read_text() == "old output\n"
    orvalis.convert_file(src, dst, "utm:33:wgs84", "utm:33:ed50", overwrite=True, header_lines=1, columns="2,3,4",
                         geoid=EGM96)
    header, line = dst.read_text().splitlines()
    assert header == "ID;E;N;H"
    fields = line.split(";")
    assert fields[0] == "P1" and fields[4] == "fix"
    assert float(fields[3]) == pytest.approx(100 - 48.480958, abs=1e-3)
    orvalis.convert_file(src, dst, "utm:33:wgs84", "utm:33:ed50", overwrite=True, header_lines=1, columns=(2, 3, 4),
                         keep_heights=True)
    assert dst.read_text().splitlines()[1].split(";")[3] == "100.000000"


def test_convert_file_with_a_pointz_shapefile(tmp_path):
    # Rome as above, a PointZ shapefile made by ogr2ogr, read back by ogrinfo.
    if shutil.which("ogr2ogr") is None:
        pytest.skip("ogr2ogr (Debian package gdal-bin) is not installed")
    csv = tmp_path / "rover.csv"
    csv.write_text('WKT,id\n"POINT Z (292624.875 4641695.878 100)",1\n')
    src = tmp_path / "rover.shp"
    subprocess.run(["ogr2ogr", "-nlt", "POINTZ", str(src), str(csv)], check=True, capture_output=True)
    dst = tmp_path / "out.shp"
    with pytest.raises(ValueError, match="geoid.*keep_heights"):
        orvalis.convert_file(src, dst, "utm:33:wgs84", "utm:33:ed50")
    assert not dst.exists()
    orvalis.convert_file(src, dst, "utm:33:wgs84", "utm:33:ed50", geoid=EGM96)
    shown = subprocess.run(["ogrinfo", "-q", "-al", str(dst)], check=True, capture_output=True, text=True).stdout
    # The geometry follows the attributes, the WKT column among them.
    point = shown[shown.rindex("POINT Z (") + len("POINT Z ("):].split(")")[0].split()
    x, y, z = (float(v) for v in point)
    e, n = orvalis.convert(292624.875, 4641695.878, "utm:33:wgs84", "utm:33:ed50")
    assert (x, y) == pytest.approx((float(e), float(n)), abs=1e-6)
    assert z == pytest.approx(100 - 48.480958, abs=1e-3)

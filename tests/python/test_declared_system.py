"""The system an input declares, through orvalis.convert_file: a contradiction
with src refused as orvalis-cli refuses it, src="auto" taking it."""

import subprocess

import pytest

import orvalis

# Two points in Gauss-Boaga East metres, near Rome.
POINTS = "x,y,nome\n2312345.67,4641234.56,uno\n2315000,4645000,due\n"


def make(tmp_path, name, *options):
    """`name` made by ogr2ogr from the points, with `options` (-a_srs EPSG:N)."""
    (tmp_path / "points.csv").write_text(POINTS)
    subprocess.run(["ogr2ogr", *options, "-oo", "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y",
                    str(tmp_path / name), str(tmp_path / "points.csv")], check=True, capture_output=True)
    return tmp_path / name


@pytest.mark.parametrize("name", ["east.shp", "east.gpkg"])
@pytest.mark.parametrize("lang,message", [
    ("en", "the file declares Gauss-Boaga East (EPSG:3004), but the chosen input system is Gauss-Boaga West "
           "(EPSG:3003)"),
    ("it", "il file dichiara Gauss-Boaga Est (EPSG:3004), ma il sistema di partenza scelto è Gauss-Boaga Ovest "
           "(EPSG:3003)"),
])
def test_a_contradiction_is_refused_and_nothing_written(tmp_path, name, lang, message):
    source = make(tmp_path, name, "-a_srs", "EPSG:3004")
    output = tmp_path / "out.geojson"
    output.write_text("old output")
    with pytest.raises(orvalis.ConversionStopped) as stopped:
        orvalis.convert_file(source, output, "gb:west", "geo:wgs84", overwrite=True, lang=lang)
    assert f"{source}: {message}" in str(stopped.value)
    assert output.read_text() == "old output"
    assert sorted(path.name for path in tmp_path.iterdir() if not path.name.startswith(("east.", "points."))) == [
        "out.geojson"]


@pytest.mark.parametrize("name", ["east.shp", "east.gpkg"])
def test_auto_converts_as_the_declared_system(tmp_path, name):
    source = make(tmp_path, name, "-a_srs", "EPSG:3004")
    named = orvalis.convert_file(source, tmp_path / "named.geojson", "gb:east", "geo:wgs84")
    automatic = orvalis.convert_file(source, tmp_path / "auto.geojson", "auto", "geo:wgs84")
    assert (tmp_path / "auto.geojson").read_bytes() == (tmp_path / "named.geojson").read_bytes()
    assert automatic.count == named.count == 2


def test_auto_refuses_what_declares_no_known_system(tmp_path, cli):
    text = tmp_path / "points.csv"
    text.write_text("2312345.67,4641234.56\n")
    unknown = make(tmp_path, "osgb.gpkg", "-a_srs", "EPSG:27700")
    for source, message in [
        (text, "the file declares no coordinate system: choose the input system"),
        (unknown, "the file declares a coordinate system the program does not know (OSGB36 / British National "
                  "Grid): choose the input system"),
    ]:
        with pytest.raises(orvalis.ConversionStopped) as stopped:
            orvalis.convert_file(source, tmp_path / "out.csv", "AUTO", "geo:wgs84")
        assert str(stopped.value) == f"{source}: {message}"
        result = cli("file", "--from", "auto", "--to", "geo:wgs84", str(source), str(tmp_path / "out.csv"))
        assert result.returncode == 1 and f"{source}: {message}" in result.stderr
        assert not (tmp_path / "out.csv").exists()

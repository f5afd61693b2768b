"""orvalis.convert_file against orvalis-cli file: the same output, the same
messages as exceptions, progress, and stops that leave the old output alone."""

import os
import signal
import subprocess
import threading

import pytest

import orvalis

POINTS_CSV = "1520000,5030000\n1530000.5;5040000.25\n"


def cli_messages(result):
    """orvalis-cli's standard error as the lines it prints, without its name."""
    return "\n".join(line.removeprefix("orvalis-cli: ") for line in result.stderr.splitlines())


def test_output_equals_the_command_line(cli, tmp_path):
    source = tmp_path / "points.csv"
    source.write_text("1520000,5030000\n1530000.5,5040000.25,kept\n")
    result = cli("file", "--from", "gb:west", "--to", "geo:wgs84", str(source), str(tmp_path / "cli.csv"))
    assert result.returncode == 0, result.stderr
    summary = orvalis.convert_file(source, tmp_path / "python.csv", "gb:west", "geo:wgs84")
    assert (tmp_path / "python.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()
    assert summary.count == 2 and summary.item == "lines" and summary.points == 2
    assert [method[:2] for method in summary.methods] == [(orvalis.METHOD_LOCAL_CORRECTIONS, "local corrections")]
    # A result, not a record to change.
    with pytest.raises(AttributeError):
        summary.count = 3


GEOJSON = """{"type": "FeatureCollection", "features": [
{"type": "Feature", "properties": {"id": 1},
 "geometry": {"type": "LineString", "coordinates": [[1520000, 5030000], [1525000, 5035000]]}},
{"type": "Feature", "properties": {"id": 2},
 "geometry": {"type": "LineString", "coordinates": [[1520000, 5030000], [1530000, 5040000]]}}]}
"""


# (input name, the count and what it counts): four points each; a shapefile
# made of the GeoJSON by ogr2ogr holds the features as records.
ITEMS = [("points.txt", 4, "lines"), ("points.geojson", 2, "features"), ("points.shp", 2, "records")]


@pytest.mark.parametrize("name,count,item", ITEMS)
def test_the_summary_counts_what_the_file_holds(tmp_path, name, count, item):
    source = tmp_path / name
    if name.endswith(".txt"):
        source.write_text("1520000,5030000\n1525000,5035000\n1520000,5030000\n1530000,5040000\n")
    else:
        (tmp_path / "points.geojson").write_text(GEOJSON)
        if name.endswith(".shp"):
            subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", "-a_srs", "EPSG:3003", str(source),
                            str(tmp_path / "points.geojson")],
                           check=True, capture_output=True)
    summary = orvalis.convert_file(source, tmp_path / ("out" + source.suffix), "gb:west", "geo:wgs84")
    assert (summary.count, summary.item, summary.points) == (count, item, 4)
    assert [(method.kind, method.points) for method in summary.methods] == [(orvalis.METHOD_LOCAL_CORRECTIONS, 4)]


# (input name, its text or None for no file, the exception, orvalis-cli's exit status)
STOPS = [
    ("bad.csv", "2600000,4650000\nx,y\n", orvalis.ConversionStopped, 1),
    ("outside.csv", "2600000,4650000\n2400000,3500000\n", orvalis.ConversionStopped, 1),
    ("points.xyz", "2600000,4650000\n", orvalis.ConversionStopped, 1),
    ("missing.csv", None, orvalis.FileError, 3),
    ("damaged.shp", "not a shapefile", orvalis.FileError, 3),
]


@pytest.mark.parametrize("lang", ["en", "it"])
@pytest.mark.parametrize("name,content,error,status", STOPS, ids=[case[0] for case in STOPS])
def test_stops_carry_the_command_line_messages(cli, tmp_path, name, content, error, status, lang):
    source = tmp_path / name
    if content is not None:
        source.write_text(content)
    output = tmp_path / ("out" + source.suffix)
    output.write_text("old output\n")
    # Run both from the folder of the files, so that the messages name them alike.
    cwd = os.getcwd()
    os.chdir(tmp_path)
    try:
        result = cli("file", "--overwrite", "--lang", lang, "--from", "gb:east", "--to", "utm:33:ed50", name,
                     output.name)
        with pytest.raises(error) as raised:
            orvalis.convert_file(name, output.name, "gb:east", "utm:33:ed50", overwrite=True, lang=lang)
    finally:
        os.chdir(cwd)
    assert result.returncode == status
    assert str(raised.value) == cli_messages(result)
    assert isinstance(raised.value, orvalis.Error)
    assert output.read_text() == "old output\n"


# (header_lines, columns as Python gives them, the same for orvalis-cli, the file)
LAYOUTS = [
    (1, None, [], "E,N\n1520000,5030000\n"),
    (1, (3, 2), ["--columns", "3,2"], "Punto;Nord;Est;Quota\nP1;5030000,5;1520000;12,5\nP2;5040000;1530000,25;13\n"),
    (0, "2,3", ["--columns", "2,3"], "P1\t1520000\t5030000\tx\n"),
]


@pytest.mark.parametrize("header_lines,columns,cli_columns,content", LAYOUTS)
def test_layouts_as_the_command_line(cli, tmp_path, header_lines, columns, cli_columns, content):
    source = tmp_path / "points.csv"
    source.write_text(content)
    result = cli("file", "--from", "gb:west", "--to", "geo:wgs84", "--header-lines", str(header_lines), *cli_columns,
                 str(source), str(tmp_path / "cli.csv"))
    assert result.returncode == 0, result.stderr
    orvalis.convert_file(source, tmp_path / "python.csv", "gb:west", "geo:wgs84", header_lines=header_lines,
                         columns=columns)
    assert (tmp_path / "python.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()


def test_layouts_refused(tmp_path):
    source = tmp_path / "points.csv"
    source.write_text("P1,1520000,5030000\n")
    for columns in [(2, 2), (0, 1), (2,), "2;3", (2, 3, 3), (2, 3, 4, 5)]:
        with pytest.raises(ValueError, match="^columns: .* is not X,Y"):
            orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84", columns=columns)
    with pytest.raises(ValueError, match="^columns: .* non è X,Y"):
        orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84", columns=(1, 1), lang="it")
    with pytest.raises(TypeError):
        orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84", columns=(2.0, 3.0))
    with pytest.raises(ValueError, match="^header_lines must be from 0"):
        orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84", header_lines=-1)
    with pytest.raises(orvalis.ConversionStopped, match="line 1: .*the line has 3 columns: there is no column 4"):
        orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84", columns=(2, 4))
    with pytest.raises(orvalis.ConversionStopped, match="apply to text files"):
        orvalis.convert_file(tmp_path / "in.shp", tmp_path / "out.shp", "gb:west", "geo:wgs84", header_lines=1)
    assert not (tmp_path / "out.csv").exists()


def test_an_existing_output_is_not_replaced_without_overwrite(cli, tmp_path):
    source = tmp_path / "points.csv"
    source.write_text(POINTS_CSV)
    output = tmp_path / "out.csv"
    output.write_text("old output\n")
    with pytest.raises(orvalis.OutputExistsError) as raised:
        orvalis.convert_file(source, output, "gb:west", "geo:wgs84")
    assert isinstance(raised.value, FileExistsError)
    assert str(raised.value) == f"{output}: File already exists: overwrite? Not replaced: pass overwrite=True to " \
                                "replace it."
    assert output.read_text() == "old output\n"
    orvalis.convert_file(source, output, "gb:west", "geo:wgs84", overwrite=True)
    assert output.read_text() != "old output\n"


def test_bad_system_names_and_languages(tmp_path):
    with pytest.raises(orvalis.SystemNameError, match="^dst: "):
        orvalis.convert_file(tmp_path / "a.csv", tmp_path / "b.csv", "gb:west", "gb:34")
    with pytest.raises(ValueError, match="lang"):
        orvalis.convert_file(tmp_path / "a.csv", tmp_path / "b.csv", "gb:west", "gb:east", lang="fr")
    # In the language of the call.
    with pytest.raises(orvalis.SystemNameError, match="^dst: sistema sconosciuto 'gb:34'"):
        orvalis.convert_file(tmp_path / "a.csv", tmp_path / "b.csv", "gb:west", "gb:34", lang="it")
    with pytest.raises(ValueError, match="^grid_fallback richiede grid$"):
        orvalis.convert_file(tmp_path / "a.csv", tmp_path / "b.csv", "gb:west", "gb:east", grid_fallback=True,
                             lang="it")


def big_csv(folder, lines):
    path = folder / "big.csv"
    path.write_text("".join(f"{1500000 + i % 1000}.5,{5000000 + i % 997}.25\n" for i in range(lines)))
    return path


def test_progress_reaches_its_upper_bound(tmp_path):
    source = big_csv(tmp_path, 20_000)
    calls = []
    orvalis.convert_file(source, tmp_path / "out.csv", "gb:west", "geo:wgs84",
                         progress=lambda position, upper: calls.append((position, upper)))
    upper = calls[0][1]
    assert calls[0] == (0, upper) and upper > 1
    positions = [position for position, _ in calls]
    assert positions == sorted(set(positions)) and positions[-1] == upper
    assert all(call_upper == upper for _, call_upper in calls)


class Interrupted(Exception):
    pass


def test_an_error_in_the_progress_callback_stops_the_conversion(tmp_path):
    source = big_csv(tmp_path, 20_000)
    output = tmp_path / "out.csv"
    output.write_text("old output\n")

    def progress(position, upper):
        if position > 0:
            raise Interrupted

    with pytest.raises(Interrupted):
        orvalis.convert_file(source, output, "gb:west", "geo:wgs84", overwrite=True, progress=progress)
    assert output.read_text() == "old output\n"
    assert sorted(path.name for path in tmp_path.iterdir()) == ["big.csv", "out.csv"]


def test_ctrl_c_stops_the_conversion(tmp_path):
    # SIGINT arrives while the conversion runs without the GIL, as Ctrl-C
    # would: KeyboardInterrupt, and the old output as it was.
    source = big_csv(tmp_path, 400_000)
    output = tmp_path / "out.csv"
    output.write_text("old output\n")
    started = threading.Event()

    def interrupt():
        started.wait()
        os.kill(os.getpid(), signal.SIGINT)

    sender = threading.Thread(target=interrupt)
    sender.start()
    positions = []

    def progress(position, upper):
        positions.append((position, upper))
        if position > 0:
            started.set()

    try:
        with pytest.raises(KeyboardInterrupt):
            orvalis.convert_file(source, output, "gb:west", "geo:wgs84", overwrite=True, progress=progress)
    finally:
        started.set()
        sender.join()
    assert positions[-1][0] < positions[-1][1]
    assert output.read_text() == "old output\n"
    assert sorted(path.name for path in tmp_path.iterdir()) == ["big.csv", "out.csv"]

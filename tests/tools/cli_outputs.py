#!/usr/bin/python3
"""Everything a given orvalis-cli prints over the route and file tables, into a
folder of text files, so that two builds can be compared with `diff -r`:

    /usr/bin/python3 tests/tools/cli_outputs.py PATH/TO/orvalis-cli OUT-FOLDER

A change of structure must leave the folders equal (bar what it means to
change, e.g. usage errors in the chosen language). Written: the help texts;
usage errors and other refusals with their exit status, in both languages;
every system name of the command line (the route frames, RDN2008, ETRS89, the
Italy zone, EPSG codes) into every other, rounded, unrounded and in degrees,
minutes and seconds, over places carried from geographic ED50; text files,
shapefiles and GIS files (made with ogr2ogr) converted between those systems,
with the bytes written (or, for the GIS formats, what ogrinfo reads back) and
the messages; NTv2 grids named by path or with their pair of datums.
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The systems, as the command line names them.
SYSTEMS = [
    "geo:ed50", "geo:roma40", "geo:wgs84", "geo:rdn2008", "geo:etrs89",
    "gb:32", "gb:33", "gb:west", "GB:EAST",
    "utm:32:ed50", "utm:33:ed50", "utm:34:ed50", "utm:32:wgs84", "utm:33:wgs84",
    "utm:32:roma40", "utm:33:roma40", "utm:32:rdn2008", "utm:33:rdn2008", "utm:33:etrs89",
    "utm:33:ETRS89", "utm:5:wgs84",
    "italy:rdn2008", "italy:etrs89", "italy:wgs84", "italy:ed50", "italy:roma40",
    "EPSG:3003", "EPSG:3004", "EPSG:23032", "EPSG:23033", "EPSG:4230", "EPSG:4265", "EPSG:4326",
    "EPSG:6706", "EPSG:6707", "EPSG:6708", "EPSG:7791", "EPSG:7792", "EPSG:7794", "EPSG:6875",
    "EPSG:25832", "EPSG:25833", "EPSG:4258", "epsg:32633", "EPSG:32601", "EPSG:32660",
]

# Geographic ED50: across the area of validity, at its edges, outside it.
PLACES = [
    (9.19, 45.46), (12.5, 41.9), (11.9999, 43.0), (12.0001, 45.5), (11.99997, 41.5),
    (5.0, 45.0), (9.0, 40.0), (16.5, 39.0), (21.46295, 40.0), (3.5, 45.0), (14.0, 49.5),
    (7.32, 45.74), (13.77, 45.65), (15.08, 37.5), (18.17, 40.35),
]

BAD_COMMANDS = [
    [],
    ["convert"],
    ["point", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "utm:61:ed50", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "utm:0:ed50", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "utm:33", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "utm:x:ed50", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "utm:33:nad27", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "geo:", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "geo:ed50:x", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "italy:", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "gb:34", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "gb:32:roma40", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "EPSG:9999", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "EPSG:", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "EPSG:4326x", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "EPSG:23039", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "lambert", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "", "--to", "geo:ed50", "1", "2"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "1"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "1", "x"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--round", "1", "2"],
    ["point", "--from"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid-fallback", "1", "2"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid", "x.gsb:ed50:ED50", "1", "2"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid", "x.gsb:wgs84:rdn2008", "1", "2"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid", "missing.gsb", "1", "2"],
    ["point", "--from", "geo:ed50", "--to", "geo:ed50", "--grid", "missing.gsb:roma40:etrs89", "1", "2"],
    ["file", "--from", "geo:ed50", "--to", "geo:ed50", "in.csv"],
    ["file", "--from", "geo:ed50", "--to", "geo:ed50", "--lang", "de", "in.csv", "out.csv"],
    ["file", "--from", "geo:ed50", "--to", "geo:ed50", "--threads", "0", "in.csv", "out.csv"],
    ["file", "--from", "geo:ed50", "--to", "geo:ed50", "--threads", "two", "in.csv", "out.csv"],
    ["file", "--from", "geo:ed50", "--to", "geo:ed50", "--bogus", "in.csv", "out.csv"],
    ["engine", "--in-sys", "1", "1", "2"],
    ["engine", "--in-sys", "zero"],
    ["grid", "10", "52"],
    ["grid", "--grid", "a.gsb", "--grid", "b.gsb", "10", "52"],
    ["grid", "--grid", "/usr/share/proj/BETA2007.gsb", "--inverse", "x", "52"],
]


class Recorder:
    def __init__(self, cli, folder):
        self.cli = cli
        self.folder = folder
        self.files = {}

    def run(self, args, stdin="", env=None, cwd=None):
        environment = dict(os.environ, LANG="C", LC_ALL="", LC_MESSAGES="")
        environment.update(env or {})
        result = subprocess.run([self.cli] + args, input=stdin, capture_output=True, text=True,
                                env=environment, cwd=cwd)
        return result.returncode, result.stdout, result.stderr

    def write(self, name, text):
        self.files.setdefault(name, []).append(text)

    def record(self, name, args, stdin="", env=None, cwd=None):
        status, out, err = self.run(args, stdin, env, cwd)
        # The time a conversion took is no output to compare.
        err = re.sub(r" in [0-9.,]+ s$", " in T s", err, flags=re.M)
        self.write(name, f"$ {' '.join(args)}\n{out}--- stderr\n{err}--- status {status}\n")
        return status, out, err

    def save(self):
        os.makedirs(self.folder, exist_ok=True)
        for name, parts in self.files.items():
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("".join(parts))


def help_texts(r):
    for args in (["--help"], ["point", "--help"], ["file", "--help"], ["engine", "--help"], ["grid", "--help"],
                 ["--version"]):
        r.record("help.txt", args)


def refusals(r):
    for lang in ("en", "it"):
        for args in BAD_COMMANDS:
            with_lang = args[:1] + ["--lang", lang] + args[1:] if args and args[0] in ("file",) else args
            r.record(f"usage-{lang}.txt", with_lang, env={"LANG": "it_IT.UTF-8" if lang == "it" else "C"})


def carried(r, system):
    text = "".join(f"{x!r} {y!r}\n" for x, y in PLACES)
    _, out, _ = r.run(["point", "--from", "geo:ed50", "--to", system, "--no-round"], text)
    return [line for line in out.splitlines() if "nan" not in line and line != "-1 -1"]


def points(r):
    for source in SYSTEMS:
        lines = carried(r, source) + ["0 0"]
        stdin = "".join(line + "\n" for line in lines)
        name = "points-" + source.replace(":", "_").lower() + ".txt"
        for target in SYSTEMS:
            for options in ([], ["--no-round"], ["--dms"]):
                r.record(name, ["point", "--from", source, "--to", target] + options, stdin)
        for lang in ("en", "it"):
            r.record(name, ["point", "--from", source, "--to", "geo:wgs84"], "500 600\n200000 100000\n1e7 1e7\n",
                     env={"LANG": "it_IT.UTF-8" if lang == "it" else "C"})


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def describe_outputs(folder, stem):
    """The bytes of every file of the output's name, the .prj in full."""
    text = ""
    for name in sorted(os.listdir(folder)):
        if not name.startswith(stem + "."):
            continue
        path = os.path.join(folder, name)
        if name.endswith(".prj"):
            with open(path) as f:
                text += f"{name}: {f.read()}\n"
        elif name.endswith((".gpkg", ".fgb", ".gml", ".kml", ".gpx", ".geojson", ".dxf")):
            info = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True, text=True).stdout
            text += f"{name} (ogrinfo):\n{info}"
        else:
            text += f"{name}: {digest(path)}\n"
    return text


def files(r):
    work = tempfile.mkdtemp(prefix="orvalis-outputs-")
    try:
        # The inputs: the places in each system, as text files and shapefiles.
        for source in SYSTEMS:
            stem = "in-" + source.replace(":", "_").lower()
            lines = carried(r, source)
            with open(os.path.join(work, stem + ".csv"), "w") as f:
                f.write("".join(line.replace(" ", ",") + "\n" for line in lines))
            vrt = os.path.join(work, stem + "-points.csv")
            with open(vrt, "w") as f:
                f.write("x,y,n\n" + "".join(f"{line.replace(' ', ',')},{i}\n" for i, line in enumerate(lines)))
            subprocess.run(["ogr2ogr", "-q", "-f", "ESRI Shapefile", os.path.join(work, stem + ".shp"), vrt,
                            "-oo", "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y"], check=True)
            subprocess.run(["ogr2ogr", "-q", "-f", "GPKG", os.path.join(work, stem + ".gpkg"), vrt,
                            "-oo", "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y", "-nln", "places"], check=True)
        targets = ["geo:ed50", "geo:roma40", "geo:wgs84", "geo:rdn2008", "geo:etrs89", "gb:west", "gb:33",
                   "utm:33:ed50", "utm:32:wgs84", "utm:33:roma40", "utm:32:rdn2008", "utm:33:etrs89", "utm:5:wgs84",
                   "italy:rdn2008", "italy:ed50", "EPSG:6875", "EPSG:6708", "EPSG:4326"]
        for source in SYSTEMS:
            stem = "in-" + source.replace(":", "_").lower()
            name = "files-" + source.replace(":", "_").lower() + ".txt"
            for target in targets:
                for extension in (".csv", ".shp", ".gpkg"):
                    out = "out"
                    for old in os.listdir(work):
                        if old.startswith(out + "."):
                            os.remove(os.path.join(work, old))
                    r.record(name, ["file", "--from", source, "--to", target, stem + extension, out + extension],
                             cwd=work)
                    r.write(name, describe_outputs(work, out))
        # GeoJSON and its WGS84-only rule, in both languages.
        subprocess.run(["ogr2ogr", "-q", "-f", "GeoJSON", os.path.join(work, "wgs.geojson"),
                        os.path.join(work, "in-geo_wgs84.gpkg")], check=True)
        for target in ("geo:wgs84", "EPSG:4326", "geo:rdn2008", "utm:33:wgs84"):
            for lang in ("en", "it"):
                r.record("files-geojson.txt", ["file", "--lang", lang, "--overwrite", "--from", "geo:ed50", "--to",
                                               target, "wgs.geojson", "out.geojson"], cwd=work)
                r.write("files-geojson.txt", describe_outputs(work, "out"))
    finally:
        shutil.rmtree(work)


def grids(r):
    beta = "/usr/share/proj/BETA2007.gsb"
    stdin = "10 52\n13.4 52.5\n30 30\n"
    for grid in (beta, beta + ":roma40:etrs89", beta + ":ROMA40:RDN2008", beta + ":ed50:wgs84",
                 beta + ":etrs89:ed50", beta + ":x:y"):
        for source, target in (("geo:roma40", "geo:etrs89"), ("geo:ed50", "utm:32:rdn2008"),
                               ("geo:etrs89", "gb:west"), ("geo:wgs84", "italy:rdn2008")):
            for fallback in ([], ["--grid-fallback"]):
                r.record("grids.txt", ["point", "--from", source, "--to", target, "--grid", grid] + fallback, stdin)
    r.record("grids.txt", ["grid", "--grid", beta], stdin)
    r.record("grids.txt", ["grid", "--grid", beta, "--inverse"], stdin)


def main():
    r = Recorder(sys.argv[1], sys.argv[2])
    help_texts(r)
    refusals(r)
    points(r)
    files(r)
    grids(r)
    r.save()


if __name__ == "__main__":
    main()

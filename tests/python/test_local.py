"""orvalis.fit and local= on convert and convert_file: the report and the
results of orvalis-cli fit and --local, and the same refusals."""

import numpy as np
import pytest

import orvalis

# Control points: Gauss-Boaga East, and UTM 33 RDN2008 as orvalis-cli point
# gives it moved by a shift of (1.2, -0.6) m with millimetres of noise.
GB = [(2312000, 4640000), (2314500, 4640400), (2313200, 4642800), (2310700, 4643100), (2311300, 4638600)]
NOISE = [(0.002, -0.001), (-0.002, 0.001), (0.001, 0.002), (-0.001, -0.002), (0.0, 0.001)]


@pytest.fixture
def pairs(tmp_path, cli):
    done = cli("point", "--from", "gb:east", "--to", "utm:33:rdn2008", "--no-round",
               stdin="".join(f"{e} {n}\n" for e, n in GB))
    assert done.returncode == 0
    utm = [tuple(map(float, line.split())) for line in done.stdout.splitlines()]
    lines = ["ID,E,N,E_UTM,N_UTM"]
    for i, ((e, n), (ue, un), (de, dn)) in enumerate(zip(GB, utm, NOISE)):
        lines.append(f"P{i + 1},{e},{n},{ue + 1.2 + de:.3f},{un - 0.6 + dn:.3f}")
    path = tmp_path / "pairs.csv"
    path.write_text("\n".join(lines) + "\n")
    return path


def test_fit_reports_and_saves_as_the_command_line(tmp_path, pairs, cli):
    report = orvalis.fit(pairs, "gb:east", "utm:33:rdn2008", save=tmp_path / "site.json", lang="it")
    done = cli("fit", "--from", "gb:east", "--to", "utm:33:rdn2008", "--lang", "it", "--save",
               str(tmp_path / "cli.json"), str(pairs))
    assert done.returncode == 0
    assert report == done.stdout
    assert "Modello: Helmert" in report
    assert (tmp_path / "site.json").read_text() == (tmp_path / "cli.json").read_text()


def test_local_applies_as_the_command_line_and_only_in_its_area(tmp_path, pairs, cli):
    orvalis.fit(pairs, "gb:east", "utm:33:rdn2008", save=tmp_path / "site.json")
    points = [(2312500, 4641000), (2311000, 4640000), (2340000, 4640000)]
    east, north, status = orvalis.convert(np.array([p[0] for p in points], float), np.array([p[1] for p in points], float),
                                          "gb:east", "utm:33:rdn2008", local=tmp_path / "site.json", with_status=True)
    done = cli("point", "--from", "gb:east", "--to", "utm:33:rdn2008", "--no-round", "--local",
               str(tmp_path / "site.json"), stdin="".join(f"{e} {n}\n" for e, n in points[:2]))
    expected = [tuple(map(float, line.split())) for line in done.stdout.splitlines()]
    assert list(status) == [orvalis.CONVERTED, orvalis.CONVERTED, orvalis.OUTSIDE_LOCAL]
    assert [(east[i], north[i]) for i in range(2)] == expected
    assert np.isnan(east[2]) and np.isnan(north[2])

    (tmp_path / "in.csv").write_text("2312500,4641000\n2340000,4640000\n")
    with pytest.raises(orvalis.ConversionStopped, match="line 2: outside the area of the local transformation site.json"):
        orvalis.convert_file(tmp_path / "in.csv", tmp_path / "out.csv", "gb:east", "utm:33:rdn2008",
                             local=tmp_path / "site.json")
    assert not (tmp_path / "out.csv").exists()


def test_refusals(tmp_path, pairs):
    (tmp_path / "one.csv").write_text("P1 2312000 4640000 291995 4639993\n")
    with pytest.raises(orvalis.FitRefused, match="too few control points for the helmert model: 1"):
        orvalis.fit(tmp_path / "one.csv", "gb:east", "utm:33:rdn2008")
    with pytest.raises(orvalis.LocalTransformationError, match="read failed"):
        orvalis.fit(tmp_path / "none.csv", "gb:east", "utm:33:rdn2008")
    with pytest.raises(ValueError, match="model"):
        orvalis.fit(pairs, "gb:east", "utm:33:rdn2008", model="projective")
    orvalis.fit(pairs, "gb:east", "utm:33:rdn2008", save=tmp_path / "site.json")
    with pytest.raises(orvalis.LocalTransformationError, match="not from gb:32 to utm:33:rdn2008"):
        orvalis.convert(2312000, 4640000, "gb:west", "utm:33:rdn2008", local=tmp_path / "site.json")
    (tmp_path / "bad.json").write_text("{\"format\": \"orvalis-local-transformation\", \"version\": 1}")
    with pytest.raises(orvalis.LocalTransformationError, match="damaged local transformation file"):
        orvalis.convert(2312000, 4640000, "gb:east", "utm:33:rdn2008", local=tmp_path / "bad.json")

"""orvalis.dask: the conversion mapped over Dask partitions and blocks gives
the in-process result, on Dask's own threads and on a distributed cluster."""

import dask
import dask.array as da
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import orvalis
import orvalis.dask


@pytest.fixture(scope="module")
def points():
    rng = np.random.default_rng(12)
    x = rng.uniform(2300000, 2800000, 10_000)
    y = rng.uniform(3400000, 5200000, 10_000)
    return pd.DataFrame({"name": [f"p{i}" for i in range(x.size)], "east": x, "north": y})


def expected_frame(points):
    x, y, status = orvalis.convert(points["east"].to_numpy(), points["north"].to_numpy(), "gb:east", "utm:33:ed50",
                                   with_status=True)
    assert (status == orvalis.OUTSIDE_AREA).any() and (status == orvalis.CONVERTED).any()
    return points.assign(east=x, north=y, status=status)


def convert_both(points):
    ddf = dd.from_pandas(points, npartitions=4)
    frame = orvalis.dask.convert_dataframe(ddf, "east", "north", src="gb:east", dst="utm:33:ed50", status="status")
    x, y, status = orvalis.dask.convert_array(da.from_array(points["east"].to_numpy(), chunks=2_500),
                                              da.from_array(points["north"].to_numpy(), chunks=3_000),
                                              "gb:east", "utm:33:ed50", with_status=True)
    return dask.compute(frame, x, y, status)


def check(points, computed):
    frame, x, y, status = computed
    expected = expected_frame(points)
    pd.testing.assert_frame_equal(frame, expected)
    np.testing.assert_array_equal(x, expected["east"])
    np.testing.assert_array_equal(y, expected["north"])
    assert status.dtype == np.uint8
    np.testing.assert_array_equal(status, expected["status"])


def test_on_dask_threads(points):
    with dask.config.set(scheduler="threads"):
        check(points, convert_both(points))


def test_on_a_local_cluster(points):
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=False, dashboard_address=None) as cluster, \
            Client(cluster):
        check(points, convert_both(points))


def test_bad_system_names_raise_before_computing(points):
    ddf = dd.from_pandas(points, npartitions=2)
    with pytest.raises(orvalis.SystemNameError):
        orvalis.dask.convert_dataframe(ddf, "east", "north", src="gb:east", dst="utm:0:ed50")
    with pytest.raises(orvalis.SystemNameError):
        orvalis.dask.convert_array(da.zeros(4), da.zeros(4), "gb:99", "geo:wgs84")


def test_other_columns_come_through_as_they_were(points):
    # Extension dtypes, an index of its own, names for the columns' index and
    # a status column already there (which the status replaces in its place).
    frame = pd.DataFrame({"name": points["name"], "east": points["east"], "status": np.int64(7),
                          "kind": pd.Categorical(["a", "b"] * (len(points) // 2)),
                          "north": points["north"], "count": pd.array(range(len(points)), dtype="Int64")},
                         index=pd.Index(range(100, 100 + len(points)), name="id"))
    frame.columns.name = "field"
    before = frame.copy()
    ddf = dd.from_pandas(frame, npartitions=3)
    with dask.config.set(scheduler="threads"):
        converted = orvalis.dask.convert_dataframe(ddf, "east", "north", src="gb:east", dst="utm:33:ed50",
                                                   status="status").compute()
    x, y, status = orvalis.convert(frame["east"].to_numpy(), frame["north"].to_numpy(), "gb:east", "utm:33:ed50",
                                   with_status=True)
    expected = frame.copy()
    expected.isetitem(1, x)
    expected.isetitem(2, status)
    expected.isetitem(4, y)
    pd.testing.assert_frame_equal(converted, expected)
    pd.testing.assert_frame_equal(ddf.compute(), before)


# (out, the columns of the result: the input's, then those added)
OUTS = [
    (("lon", "lat"), ["name", "east", "north", "lon", "lat", "status"]),
    # A column already there is replaced in its place.
    (("name", "lat"), ["name", "east", "north", "lat", "status"]),
]


@pytest.mark.parametrize("out,columns", OUTS)
def test_new_columns_keep_the_input(points, out, columns):
    ddf = dd.from_pandas(points, npartitions=3)
    converted = orvalis.dask.convert_dataframe(ddf, "east", "north", src="gb:east", dst="geo:wgs84", status="status",
                                               out=out)
    assert list(converted.columns) == columns
    with dask.config.set(scheduler="threads"):
        frame = converted.compute()
    lon, lat, status = orvalis.convert(points["east"].to_numpy(), points["north"].to_numpy(), "gb:east",
                                       "geo:wgs84", with_status=True)
    expected = points.assign(**{out[0]: lon, out[1]: lat, "status": status})[columns]
    pd.testing.assert_frame_equal(frame, expected)


@pytest.mark.parametrize("out,error", [("lon", TypeError), (("lon",), TypeError), (("lon", 3), TypeError),
                                       (("lon", "lon"), ValueError)])
def test_bad_out_raises_before_computing(points, out, error):
    with pytest.raises(error, match="^out: "):
        orvalis.dask.convert_dataframe(dd.from_pandas(points, npartitions=2), "east", "north", src="gb:east",
                                       dst="geo:wgs84", out=out)


# Control points, Gauss-Boaga East and UTM 33 RDN2008: orvalis-cli point
# --no-round's results moved by about (1.2, -0.6) m, with millimetres of noise.
PAIRS = """ID;E_GB;N_GB;E_UTM;N_UTM
V1;2312000;4640000;291994,578;4639992,885
V2;2314500;4640400;294494,504;4640392,893
V3;2313200;4642800;293194,533;4642792,798
V4;2310700;4643100;290694,598;4643092,763
V5;2311300;4638600;291294,602;4638592,931
"""


def test_a_local_transformation_as_in_process(tmp_path):
    (tmp_path / "pairs.csv").write_text(PAIRS)
    local = tmp_path / "site.json"
    orvalis.fit(tmp_path / "pairs.csv", "gb:east", "utm:33:rdn2008", save=local)
    rng = np.random.default_rng(5)
    frame = pd.DataFrame({"east": rng.uniform(2305000, 2320000, 3_000), "north": rng.uniform(4632000, 4648000, 3_000)})
    x, y, status = orvalis.convert(frame["east"].to_numpy(), frame["north"].to_numpy(), "gb:east", "utm:33:rdn2008",
                                   local=local, with_status=True)
    # Inside the control points' area and beyond it.
    assert (status == orvalis.CONVERTED).any() and (status == orvalis.OUTSIDE_LOCAL).any()
    expected = frame.assign(east=x, north=y, status=status)

    def convert_both():
        converted = orvalis.dask.convert_dataframe(dd.from_pandas(frame, npartitions=3), "east", "north",
                                                   src="gb:east", dst="utm:33:rdn2008", status="status", local=local)
        arrays = orvalis.dask.convert_array(da.from_array(frame["east"].to_numpy(), chunks=700),
                                            da.from_array(frame["north"].to_numpy(), chunks=700),
                                            "gb:east", "utm:33:rdn2008", local=str(local), with_status=True)
        return dask.compute(converted, *arrays)

    with dask.config.set(scheduler="synchronous"):
        on_one_thread = convert_both()
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=False, dashboard_address=None) as cluster, \
            Client(cluster):
        on_a_cluster = convert_both()
    for converted, x_array, y_array, status_array in (on_one_thread, on_a_cluster):
        pd.testing.assert_frame_equal(converted, expected)
        np.testing.assert_array_equal(x_array, x)
        np.testing.assert_array_equal(y_array, y)
        np.testing.assert_array_equal(status_array, status)

    # A file for other systems, before anything is computed.
    with pytest.raises(orvalis.LocalTransformationError, match="not from gb:32 to utm:33:rdn2008"):
        orvalis.dask.convert_dataframe(dd.from_pandas(frame, npartitions=2), "east", "north", src="gb:west",
                                       dst="utm:33:rdn2008", local=local)
    with pytest.raises(orvalis.LocalTransformationError, match="read failed"):
        orvalis.dask.convert_array(da.zeros(4), da.zeros(4), "gb:east", "utm:33:rdn2008", local=tmp_path / "none.json")

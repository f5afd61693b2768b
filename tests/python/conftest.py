"""What the tests of the orvalis package share: orvalis-cli, the program the
package must agree with."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    """Runs orvalis-cli with the arguments and standard input given; returns
    the completed process (text)."""
    program = os.environ["ORVALIS_CLI"]

    def run(*arguments, stdin="", env=None):
        return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                              env=env, check=False)

    return run

"""Installs the wheel into a new virtual environment of this Python, with pip
and without the network, and asks the module there, as a user of the wheel
does: the package imports from the environment, with its type stubs, opens
the module file it holds and answers. CTest runs it
(Python.wheel_in_a_virtual_environment).
    /usr/bin/python3 python/check_wheel.py build/vortex_flowmeter_dd-*.whl
"""
import os
import pathlib
import subprocess
import sys
import tempfile

# Run by the environment's python, in a folder of its own: the package must
# come from the environment, not from a folder on the way.
CHECK = r"""
import pathlib, sys
import vortex_flowmeter_dd as dd
package = pathlib.Path(dd.__file__).resolve().parent
assert package.is_relative_to(pathlib.Path(sys.prefix).resolve()), f"imported from {package}, not {sys.prefix}"
assert (package / "py.typed").is_file(), "no py.typed"
assert (package / "__init__.pyi").is_file(), "no type stubs"
assert dd.__version__ == sys.argv[1], dd.__version__
device = dd.open(lang="de")
info = device.info()
assert pathlib.Path(info["modulePath"]).resolve().parent == package, info["modulePath"]
assert info["fileVersion"] == sys.argv[1], info["fileVersion"]
assert device.describe("phys_write_locking")[0]["label"] == "Schreibverriegelung"
"""


def main(wheel):
    wheel = pathlib.Path(wheel).resolve()
    version = wheel.name.split("-")[1]
    # Nothing of the caller's Python or pip settings reaches the environment.
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PYTHON", "PIP_"))}
    env["PIP_CONFIG_FILE"] = os.devnull
    with tempfile.TemporaryDirectory(prefix="ddm-wheel.") as folder:
        venv = pathlib.Path(folder) / "venv"
        python = venv / "bin" / "python"
        for command in ([sys.executable, "-m", "venv", venv],
                        [python, "-m", "pip", "install", "--no-index", "--no-cache-dir",
                         "--disable-pip-version-check", "--quiet", wheel],
                        [python, "-c", CHECK, version]):
            done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True, check=False)
            if done.returncode != 0:
                sys.exit(f"check_wheel: {' '.join(map(str, command))} failed:\n{done.stdout}{done.stderr}")
    print(f"check_wheel: {wheel.name} installs into a virtual environment and answers there")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_wheel.py WHEEL")
    main(sys.argv[1])

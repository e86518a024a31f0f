"""Builds the _tarnel extension with CMake and puts the shipped models into the package.

The build needs the whole source tree (the C++ library and the models
beside python/): install with  pip install ./python  (setuptools and
pybind11 from the package index, at the versions pyproject.toml pins), or
offline, with Debian's python3-setuptools and python3-pybind11, with
pip install --no-build-isolation ./python; build a wheel with
python -m pip wheel [--no-build-isolation] ./python
"""
import hashlib
import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# Package folder name -> model folder of the source tree.
MODEL_SETS = {"default": "data", "gsdsimp": os.path.join("models", "gsdsimp"), "ewt": os.path.join("models", "ewt")}


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        import pybind11

        out_dir = os.path.abspath(os.path.dirname(self.get_ext_fullpath(ext.name)))
        # A CMake build per interpreter: its cache keeps the Python and the pybind11 it found.
        interpreter = hashlib.sha1(os.fsencode(sys.executable)).hexdigest()[:12]
        build_dir = os.path.abspath(os.path.join(self.build_temp, "cmake-" + interpreter))
        configure = [
            "cmake", "-S", HERE, "-B", build_dir,
            "-DCMAKE_BUILD_TYPE=Release",
            "-DPYTHON_EXECUTABLE=" + sys.executable,
            "-Dpybind11_DIR=" + pybind11.get_cmake_dir(),
            "-DCMAKE_LIBRARY_OUTPUT_DIRECTORY=" + out_dir,
        ]
        jobs = os.environ.get("TARNEL_BUILD_JOBS", str(os.cpu_count() or 2))
        subprocess.check_call(configure)
        subprocess.check_call(["cmake", "--build", build_dir, "--target", "_tarnel", "-j", jobs])


class BuildWithModels(build_py):
    def run(self):
        super().run()
        for name, source in MODEL_SETS.items():
            source = os.path.join(ROOT, source)
            if not os.path.isdir(source):
                continue
            target = os.path.join(self.build_lib, "tarnel", "models", name)
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(source, target)


def can_build_wheels():
    """Whether this Python has the bdist_wheel command (from setuptools or the wheel package)."""
    for module in ("setuptools.command.bdist_wheel", "wheel.bdist_wheel"):
        try:
            __import__(module)
            return True
        except ImportError:
            pass
    return False


# pip's metadata step (dist_info) and its build both need bdist_wheel, and
# without it fail with "invalid command 'bdist_wheel'" and no more.
if {"bdist_wheel", "dist_info"} & set(sys.argv) and not can_build_wheels():
    sys.stderr.write(
        "tarnel: %s has no bdist_wheel command, so pip cannot build the wheel without build\n"
        "isolation. Use Debian's /usr/bin/python3 (packages python3-wheel, python3-setuptools,\n"
        "python3-pybind11) and a venv made with  /usr/bin/python3 -m venv --system-site-packages,\n"
        "or install the wheel package into this Python.\n" % sys.executable)

setup(
    ext_modules=[Extension("tarnel._tarnel", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": BuildWithModels},
    zip_safe=False,
)

"""Builds the _tarnel extension with CMake and puts the shipped models into the package.

The build needs the whole source tree (the C++ library and the models
beside python/): install with  pip install --no-build-isolation ./python
"""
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
MODEL_SETS = {"default": "data", "gsdsimp": os.path.join("models", "gsdsimp")}


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        import pybind11

        out_dir = os.path.abspath(os.path.dirname(self.get_ext_fullpath(ext.name)))
        build_dir = os.path.abspath(os.path.join(self.build_temp, "cmake"))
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


setup(
    ext_modules=[Extension("tarnel._tarnel", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": BuildWithModels},
    zip_safe=False,
)

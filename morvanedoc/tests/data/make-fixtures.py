#!/usr/bin/env python3
"""Makes the zip and EPUB fixtures of morvanedoc/tests/data with Python's own
zipfile module, a zip writer that shares no code with the reader under test.
Run from this folder when a fixture has to change; the tests only read the
files it wrote and never need Python."""
import zipfile


def sample_zip():
    # One entry stored, one deflated, in a folder, with an archive comment.
    with zipfile.ZipFile("sample.zip", "w") as z:
        z.writestr(zipfile.ZipInfo("stored.txt"), "stored as it is\n",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr(zipfile.ZipInfo("folder/deflated.txt"), "deflated " * 40,
                   compress_type=zipfile.ZIP_DEFLATED)
        z.comment = b"made by make-fixtures.py"


if __name__ == "__main__":
    sample_zip()

#!/usr/bin/env python3
"""Makes the zip and EPUB fixtures of tests/morvanedoc/data with Python's own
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


def page(title, body):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops">'
            f'<head><title>{title}</title></head><body>{body}</body></html>')


CONTAINER = ('<?xml version="1.0"?>\n'
             '<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">'
             '<rootfiles><rootfile full-path="OEBPS/content.opf" '
             'media-type="application/oebps-package+xml"/></rootfiles></container>')

CHAPTERS = [("ch1.xhtml", "Chapter one", "It begins."),
            ("ch2.xhtml", "Chapter two", "It goes on."),
            ("ch3.xhtml", "Chapter three", "It ends.")]


def book(name, version, title, toc_item, toc_file, toc_text, spine_attrs=""):
    items = "".join(f'<item id="c{i}" href="{f}" media-type="application/xhtml+xml"/>'
                    for i, (f, _, _) in enumerate(CHAPTERS))
    refs = "".join(f'<itemref idref="c{i}"/>' for i in range(len(CHAPTERS)))
    opf = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           f'<package xmlns="http://www.idpf.org/2007/opf" version="{version}" unique-identifier="id">'
           '<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">'
           f'<dc:identifier id="id">urn:uuid:{name}</dc:identifier><dc:title>{title}</dc:title>'
           '<dc:language>en</dc:language></metadata>'
           f'<manifest>{toc_item}{items}</manifest><spine{spine_attrs}>{refs}</spine></package>')
    with zipfile.ZipFile(name, "w") as z:
        # The mimetype comes first and is stored, as EPUB asks.
        z.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip",
                   compress_type=zipfile.ZIP_STORED)
        for path, text in [("META-INF/container.xml", CONTAINER), ("OEBPS/content.opf", opf),
                           ("OEBPS/" + toc_file, toc_text)] + [
                ("OEBPS/" + f, page(h, f"<h1>{h}</h1><p>{p}</p>")) for f, h, p in CHAPTERS]:
            z.writestr(zipfile.ZipInfo(path), text, compress_type=zipfile.ZIP_DEFLATED)


def epub2():
    points = "".join(f'<navPoint id="p{i}" playOrder="{i + 1}"><navLabel><text>{h}</text></navLabel>'
                     f'<content src="{f}"/></navPoint>' for i, (f, h, _) in enumerate(CHAPTERS))
    ncx = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">'
           f'<head/><docTitle><text>Sample EPUB 2</text></docTitle><navMap>{points}</navMap></ncx>')
    book("epub2.epub", "2.0", "Sample EPUB 2",
         '<item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>', "toc.ncx", ncx,
         ' toc="ncx"')


def epub3():
    links = "".join(f'<li><a href="{f}">{h}</a></li>' for f, h, _ in CHAPTERS)
    nav = page("Contents", f'<nav epub:type="toc"><h1>Contents</h1><ol>{links}</ol></nav>')
    book("epub3.epub", "3.0", "Sample EPUB 3",
         '<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>',
         "nav.xhtml", nav)


if __name__ == "__main__":
    sample_zip()
    epub2()
    epub3()

// Plain text from an HTML page, as the converter stand-in puts it into the
// database. Portable C++, no <windows.h>; bytes are ANSI text, not transcoded.
#pragma once

#include <string>
#include <string_view>

// True when the path's extension is .htm or .html (ASCII case ignored);
// both '\' and '/' separate folders.
bool IsHtmlPath(std::string_view path);

// Drops tags, comments, declarations and the contents of <head>, <title>,
// <script> and <style>; decodes entities (the common named ones, and numeric
// references: 1-255 become that byte, larger ones '?'; unknown ones stay as
// written); turns block elements (p, br, div, h1-h6, li, tr, table, ul, ol,
// pre, blockquote, hr and the like) into line breaks ("\n"; <br> always
// adds one, the others only end an unfinished line); collapses whitespace
// runs to one space outside <pre>, with no space at a line's start or end.
// Trailing line breaks are dropped.
std::string HtmlToText(std::string_view html);

// HtmlToText for an HTML path, otherwise the bytes as they are.
std::string DocumentText(std::string_view path, std::string_view bytes);

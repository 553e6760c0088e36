#pragma once
#include <string>

// The "Morvane" entry of Explorer's context menu for the document types the
// program sends: the classes of .htm, .html, .txt, .doc and .rtf, and every
// .epub and .docx file.

// Writes the entry for every type; stops at the first failure and reports it
// once, the entries for .epub and .docx files written all the same.
// An entry that already holds the command is left as it is, so a user who may
// not write the keys (after an install by an administrator) sees no failure.
void RegisterShellVerbs();

// Deletes the entries, silently.
void UnregisterShellVerbs();

// The command Explorer runs for a document: the program quoted, then "%1".
std::string ShellVerbCommand();

// pdbinfo: prints what a PalmDOC database holds, read by the independent
// reader.
//
//   pdbinfo [--text] <file.pdb>
//
// Prints "name=<name> type=<type> creator=<creator> records=<n>
// text_length=<bytes>" (records: the text records named in record 0), then
// one line "bookmark <offset> <name>" for each bookmark and, with --text,
// the decoded text as raw bytes.
// Exit codes: 0 done, 1 usage, 2 unreadable or invalid database.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/pdbinfo/PdbReader.h"

int main(int argc, char** argv) {
  bool withText = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--text" && !withText) {
      withText = true;
    } else if (!a.empty() && a[0] != '-' && path.empty()) {
      path = a;
    } else {
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: pdbinfo [--text] <file.pdb>\n";
    return 1;
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "pdbinfo: cannot open '" << path << "'\n";
    return 2;
  }
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::cerr << "pdbinfo: cannot read '" << path << "'\n";
    return 2;
  }
  pdbreader::Database database;
  std::string error;
  if (!pdbreader::ReadDatabase(data, database, error)) {
    std::cerr << "pdbinfo: " << path << ": " << error << "\n";
    return 2;
  }
  std::cout << "name=" << database.name << " type=" << database.type
            << " creator=" << database.creator << " records=" << database.textRecords
            << " text_length=" << database.text.size() << "\n";
  for (const pdbreader::Bookmark& bookmark : database.bookmarks)
    std::cout << "bookmark " << bookmark.offset << " " << bookmark.name << "\n";
  if (withText) std::cout << database.text;
  std::cout.flush();
  return std::cout ? 0 : 2;
}

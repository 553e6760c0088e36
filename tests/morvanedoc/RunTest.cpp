#include "morvanedoc/Run.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DocxPackages.h"
#include "EpubBooks.h"
#include "MemoryIo.h"
#include "ZipBuilder.h"
#include "morvanedoc/palmdoc/Compress.h"
#include "morvanedoc/palmdoc/Database.h"
#include "tools/pdbinfo/PdbReader.h"
#include "tools/pdbinfo/PluckerReader.h"

namespace {

using morvanedoc::IoError;

std::string Control(const std::string& documents) {
  return "<?xml version=\"1.0\"?>\r\n<iSiloXDocumentList>" + documents +
         "</iSiloXDocumentList>\r\n";
}

std::string Document(const std::string& source, const std::string& destination,
                     const std::string& title = "T") {
  return "<iSiloXDocument><Source><Sources><Path>" + source +
         "</Path></Sources></Source><Destination>" +
         (title.empty() ? "" : "<Title>" + title + "</Title>") + "<Files><Path>" + destination +
         "</Path></Files></Destination></iSiloXDocument>";
}

class Run : public ::testing::Test {
 protected:
  int Convert(const std::string& control) {
    io.files["C:\\in\\job.ixl"] = control;
    return morvanedoc::RunConverter({"-Hs", "-x", "C:\\in\\job.ixl"}, io);
  }
  pdbreader::Database Database(const std::string& path) {
    const std::string& bytes = io.files.at(path);
    pdbreader::Database database;
    std::string error;
    EXPECT_TRUE(pdbreader::ReadDatabase(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                        database, error))
        << error;
    return database;
  }
  // Every file but the inputs.
  std::set<std::string> Written() {
    std::set<std::string> written;
    for (const auto& [path, bytes] : io.files)
      if (path.rfind("C:\\in\\", 0) != 0) written.insert(path);
    return written;
  }
  void ExpectOneError(const std::string& words) {
    ASSERT_EQ(io.errors.size(), 1u);
    EXPECT_NE(io.errors[0].find(words), std::string::npos) << io.errors[0];
    EXPECT_EQ(io.errors[0].find_first_of("\r\n"), std::string::npos) << io.errors[0];
  }

  morvanedoc::MemoryIo io;
};

TEST_F(Run, ConvertsEveryDocumentOfTheList) {
  io.files["C:\\in\\page.html"] = "<h1>Head</h1><p>caf&eacute;</p>";
  io.files["C:\\in\\notes.txt"] = "plain\r\ntext";
  io.files["C:\\in\\empty.txt"] = "";
  EXPECT_EQ(Convert(Control(Document("C:\\in\\page.html", "C:\\out\\a.pdb", "Caf&#233;") +
                            Document("C:\\in\\notes.txt", "C:\\out\\b.pdb", "") +
                            Document("C:\\in\\empty.txt", "C:\\out\\c.pdb"))),
            morvanedoc::kExitOk);
  EXPECT_TRUE(io.errors.empty());
  EXPECT_EQ(Written(),
            (std::set<std::string>{"C:\\out\\a.pdb", "C:\\out\\b.pdb", "C:\\out\\c.pdb"}));
  const auto page = Database("C:\\out\\a.pdb");
  EXPECT_EQ(page.name, "Caf\xE9");
  EXPECT_EQ(page.text, "Head\n\ncaf\xE9");
  ASSERT_EQ(page.bookmarks.size(), 1u);
  EXPECT_EQ(page.bookmarks[0].name, "Head");
  const auto notes = Database("C:\\out\\b.pdb");
  EXPECT_EQ(notes.name, "notes");  // no title: the file name
  EXPECT_EQ(notes.text, "plain\ntext");
  const auto empty = Database("C:\\out\\c.pdb");
  EXPECT_EQ(empty.textRecords, 0);
  EXPECT_EQ(empty.text, "");
}

TEST_F(Run, ReadsRichTextByItsBytes) {
  const std::string rtf = R"({\rtf1{\fonttbl{\f0 Arial;}}{\pard\outlinelevel0 Head\par}caf\'e9})";
  io.files["C:\\in\\letter.RTF"] = rtf;
  io.files["C:\\in\\letter.txt"] = rtf;
  EXPECT_EQ(Convert(Control(Document("C:\\in\\letter.RTF", "C:\\out\\a.pdb") +
                            Document("C:\\in\\letter.txt", "C:\\out\\b.pdb"))),
            morvanedoc::kExitOk);
  const auto letter = Database("C:\\out\\a.pdb");
  EXPECT_EQ(letter.text, "Head\n\ncaf\xE9");
  ASSERT_EQ(letter.bookmarks.size(), 1u);
  EXPECT_EQ(letter.bookmarks[0].name, "Head");
  EXPECT_EQ(Database("C:\\out\\b.pdb").text, letter.text);  // whatever its name
}

// Where the name and the bytes disagree, the bytes say what a document is;
// a container is never read as text.
TEST_F(Run, WhatTheBytesAreDecidesHowTheDocumentIsRead) {
  const std::string word = docxtest::Package(docxtest::Paragraph("Word text"));
  const std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(500, '\0');
  // A book whose zip does not start with its mimetype entry.
  const std::string book = ziptest::MakeZip(
      {{"META-INF/container.xml", epubtest::Container("p.opf")},
       {"p.opf", epubtest::Package("T", epubtest::Item("c", "c.xhtml"), "<itemref idref=\"c\"/>")},
       {"c.xhtml", epubtest::Page("<p>Book text</p>")}});
  const struct {
    const char* source;
    std::string bytes;
    int exitCode;
    const char* textOrError;  // the database's text, or words of the one error
  } cases[] = {
      {"C:\\in\\letter.rtf", word, morvanedoc::kExitOk, "Word text"},
      {"C:\\in\\page.html", R"({\rtf1 Rich text})", morvanedoc::kExitOk, "Rich text"},
      {"C:\\in\\book.docx", book, morvanedoc::kExitOk, "Book text"},
      {"C:\\in\\plain.rtf", "{not rich} text", morvanedoc::kExitOk, "{not rich} text"},
      {"C:\\in\\report.doc", compound, morvanedoc::kExitBadSource, "Word 97-2003"},
      {"C:\\in\\pack.txt", ziptest::MakeZip({{"a.txt", "b"}}), morvanedoc::kExitBadSource,
       "neither a Word document nor an EPUB book"},
      {"C:\\in\\cut.rtf", word.substr(0, word.size() - 30), morvanedoc::kExitBadSource,
       "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    io.errors.clear();
    io.files.erase("C:\\out\\a.pdb");
    io.files[c.source] = c.bytes;
    EXPECT_EQ(Convert(Control(Document(c.source, "C:\\out\\a.pdb"))), c.exitCode);
    if (c.exitCode == morvanedoc::kExitOk) {
      EXPECT_TRUE(io.errors.empty());
      const bool written = io.files.count("C:\\out\\a.pdb") > 0;
      EXPECT_TRUE(written);
      if (written) {
        EXPECT_EQ(Database("C:\\out\\a.pdb").text, c.textOrError);
      }
    } else {
      ExpectOneError(c.textOrError);
      EXPECT_TRUE(Written().empty());
    }
  }
}

// The database's name takes the close forms the text takes.
TEST_F(Run, ATitleTheCodePageLacksTakesItsCloseForm) {
  io.files["C:\\in\\page.html"] = "<p>x</p>";
  EXPECT_EQ(Convert(Control(Document("C:\\in\\page.html", "C:\\out\\a.pdb",
                                     "&#x141;&#xF3;d&#x17A; &#x41F;&#x440;&#x438;&#x432;"
                                     "&#x435;&#x442; &#x2192; &#x42F;&#x41A;"))),
            morvanedoc::kExitOk);
  EXPECT_EQ(Database("C:\\out\\a.pdb").name,
            "L\xF3"
            "dz Privet -> YAK");
}

TEST_F(Run, FailuresAreOneLineEachAndLeaveNoFile) {
  io.files["C:\\in\\page.html"] = "<p>text</p>";
  io.files["C:\\out\\old.pdb"] = "an older database";
  const struct {
    const char* what;
    std::string control;
    std::size_t diskRoom;
    int exitCode;
    const char* words;
  } cases[] = {
      {"malformed control file", "<iSiloXDocument><Source>", SIZE_MAX,
       morvanedoc::kExitBadControlFile, "line 1"},
      {"missing source", Control(Document("C:\\in\\gone.html", "C:\\out\\a.pdb")), SIZE_MAX,
       morvanedoc::kExitBadSource, "\"C:\\in\\gone.html\": the file does not exist"},
      {"missing destination folder", Control(Document("C:\\in\\page.html", "C:\\nowhere\\a.pdb")),
       SIZE_MAX, morvanedoc::kExitNotWritten, "\"C:\\nowhere\\a.pdb\": the folder does not exist"},
      {"full disk", Control(Document("C:\\in\\page.html", "C:\\out\\old.pdb")), 100,
       morvanedoc::kExitNotWritten, "the disk is full"},
      {"a line feed in a path", Control(Document("C:\\in\\a&#10;b.html", "C:\\out\\a.pdb")),
       SIZE_MAX, morvanedoc::kExitBadSource, "a b.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    io.errors.clear();
    io.diskRoom = c.diskRoom;
    EXPECT_EQ(Convert(c.control), c.exitCode);
    ExpectOneError(c.words);
    EXPECT_EQ(Written(), std::set<std::string>{"C:\\out\\old.pdb"});
    EXPECT_EQ(io.files["C:\\out\\old.pdb"], "an older database");
  }
}

TEST_F(Run, ADocumentTooLongForOneDatabaseIsRefused) {
  io.files["C:\\in\\long.txt"] =
      std::string(morvanedoc::kMaxTextRecords * morvanedoc::kRecordSize + 1, 'x');
  EXPECT_EQ(Convert(Control(Document("C:\\in\\long.txt", "C:\\out\\long.pdb"))),
            morvanedoc::kExitTooLong);
  ExpectOneError("65534");
  EXPECT_TRUE(Written().empty());
}

TEST_F(Run, OneFailedDocumentDoesNotStopTheOthers) {
  io.files["C:\\in\\b.txt"] = "b";
  EXPECT_EQ(Convert(Control(Document("C:\\in\\a.txt", "C:\\out\\a.pdb") +
                            Document("C:\\in\\b.txt", "C:\\out\\b.pdb"))),
            morvanedoc::kExitBadSource);
  ExpectOneError("C:\\in\\a.txt");
  EXPECT_EQ(Written(), std::set<std::string>{"C:\\out\\b.pdb"});
}

// Books, Word documents, pages and rich text carry a title of their own,
// which names the database (numbered as Morvane numbers titles) when the job
// gives none; a title of only white space is none.
TEST_F(Run, DocumentsTakeTheirTitleUnlessTheControlFileGivesOne) {
  const auto book = [](const std::string& title) {
    return epubtest::Book("p.opf",
                          {{"p.opf", epubtest::Package(title, epubtest::Item("c", "c.xhtml"),
                                                       "<itemref idref=\"c\"/>")},
                           {"c.xhtml", epubtest::Page("<h1>Head</h1><p>text</p>")}});
  };
  const std::string word = docxtest::Package(
      docxtest::Paragraph("Head", "<w:outlineLvl w:val=\"0\"/>") + docxtest::Paragraph("text"), "",
      "",
      {{"docProps/core.xml",
        "<cp:coreProperties><dc:title>Caf&#233; Notes</dc:title>"
        "</cp:coreProperties>"}});
  const struct {
    const char* titled;  // its text a heading "Head" (a bookmark) and "text"
    std::string document;
    const char* title;    // its title as it reads in Windows-1252
    const char* renamed;  // the same document, which the job gives a title
    const char* bare;     // one without a title of its own
    std::string bareDocument;
  } cases[] = {
      {"C:\\in\\book.epub", book("Caf&#233; Book"), "Caf\xE9 Book",
       "C:\\in\\renamed.bin",  // known by its first bytes
       "C:\\in\\bare.epub", book("")},
      {"C:\\in\\notes.docx", word, "Caf\xE9 Notes", "C:\\in\\notes.docx", "C:\\in\\bare.DOCX",
       docxtest::Package(docxtest::Paragraph("x"))},
      {"C:\\in\\page.html", "<title>Caf&eacute;\n Page</title><h1>Head</h1><p>text</p>",
       "Caf\xE9 Page", "C:\\in\\page.html", "C:\\in\\bare.htm", "<title> &nbsp; </title><p>x</p>"},
      {"C:\\in\\letter.rtf",
       R"({\rtf1\ansi{\info{\title Caf\'e9 Letter}}{\pard\outlinelevel0 Head\par}text})",
       "Caf\xE9 Letter", "C:\\in\\letter.txt",  // known by its first bytes
       "C:\\in\\bare.rtf", R"({\rtf1{\info{\title  }}x})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titled);
    io.errors.clear();
    io.files[c.titled] = io.files[c.renamed] = c.document;
    io.files[c.bare] = c.bareDocument;
    EXPECT_EQ(Convert(Control(Document(c.titled, "C:\\out\\a.pdb", "") +
                              Document(c.renamed, "C:\\out\\b.pdb", "Given") +
                              Document(c.bare, "C:\\out\\c.pdb", ""))),
              morvanedoc::kExitOk);
    EXPECT_TRUE(io.errors.empty());
    const auto untitled = Database("C:\\out\\a.pdb");
    EXPECT_TRUE(std::regex_match(untitled.name, std::regex(std::string(c.title) + "[0-9]{1,4}")))
        << untitled.name;
    EXPECT_EQ(untitled.text, "Head\n\ntext");
    ASSERT_EQ(untitled.bookmarks.size(), 1u);
    EXPECT_EQ(untitled.bookmarks[0].name, "Head");
    EXPECT_EQ(Database("C:\\out\\b.pdb").name, "Given");
    const std::string bare = Database("C:\\out\\c.pdb").name;
    EXPECT_TRUE(std::regex_match(bare, std::regex("bare[0-9]{1,4}"))) << bare;
  }
}

TEST_F(Run, ABookThatCannotBeReadLeavesNoDatabase) {
  io.files["C:\\in\\locked.epub"] = epubtest::Book(
      "p.opf",
      {{"p.opf", epubtest::Package("T", epubtest::Item("c", "c.xhtml"), "<itemref idref=\"c\"/>")},
       {"c.xhtml", "ciphertext"},
       {"META-INF/encryption.xml",
        "<encryption><EncryptedData><CipherData><CipherReference URI=\"c.xhtml\"/>"
        "</CipherData></EncryptedData></encryption>"}});
  io.files["C:\\in\\cut.epub"] = io.files["C:\\in\\locked.epub"].substr(0, 100);
  for (const char* name : {"locked", "cut"}) {
    SCOPED_TRACE(name);
    io.errors.clear();
    const std::string source = std::string("C:\\in\\") + name + ".epub";
    EXPECT_EQ(Convert(Control(Document(source, "C:\\out\\a.pdb"))), morvanedoc::kExitBadSource);
    ExpectOneError(std::string(name) == "locked" ? "the book is protected" : "cut short");
    EXPECT_TRUE(Written().empty());
  }
}

TEST_F(Run, AWordDocumentThatCannotBeReadLeavesNoDatabase) {
  const std::string good = docxtest::Package(docxtest::Paragraph("text"));
  const struct {
    const char* name;
    std::string bytes;
    const char* words;
  } cases[] = {
      {"locked.docx",
       "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" +
           std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
       "protected"},
      {"cut.docx", good.substr(0, good.size() - 30), "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    io.errors.clear();
    const std::string source = std::string("C:\\in\\") + c.name;
    io.files[source] = c.bytes;
    EXPECT_EQ(Convert(Control(Document(source, "C:\\out\\a.pdb"))), morvanedoc::kExitBadSource);
    ExpectOneError(c.words);
    EXPECT_TRUE(Written().empty());
  }
}

// Morvane.ini beside the converter chooses the format: Plucker when its
// [Options] say DocumentFormat=Plucker in any case, PalmDOC otherwise.
TEST_F(Run, TheSettingsChooseTheFormat) {
  const struct {
    const char* settings;
    bool plucker;
  } cases[] = {
      {"", false},
      {"[Options]\r\nISiloPath=C:\\x\r\n", false},
      {"[Options]\r\nDocumentFormat=Plucker\r\n", true},
      {"[options]\r\n documentformat = pLUCKER \r\n", true},
      {"[Options]\r\nDocumentFormat=\"Plucker\"\r\n", true},
      {"[Options]\r\nDocumentFormat=PalmDOC\r\n", false},
      {"[Options]\r\nDocumentFormat=Plucker2\r\n", false},
      {"[Other]\r\nDocumentFormat=Plucker\r\n", false},
  };
  io.files["C:\\in\\page.html"] = "<h1>Head</h1><p>Some <b>text</b>.</p>";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    io.settings = c.settings;
    ASSERT_EQ(Convert(Control(Document("C:\\in\\page.html", "C:\\out\\a.pdb", "Title \xE9"))),
              morvanedoc::kExitOk);
    const std::string& bytes = io.files.at("C:\\out\\a.pdb");
    const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    std::string error;
    if (c.plucker) {
      pluckerreader::Document document;
      ASSERT_TRUE(pluckerreader::ReadDocument(file, document, error)) << error;
      EXPECT_EQ(document.name, "Title e");
      EXPECT_EQ(pluckerreader::PlainText(document), "Head\nSome text.");
      ASSERT_EQ(document.bookmarks.size(), 1u);
      EXPECT_EQ(document.bookmarks[0].name, "Head");
    } else {
      EXPECT_EQ(Database("C:\\out\\a.pdb").type, "TEXt");
      EXPECT_EQ(Database("C:\\out\\a.pdb").text, "Head\n\nSome text.");
    }
  }
}

// Pictures beside a page are read for the Plucker document.
TEST_F(Run, APluckerDocumentTakesThePicturesBesideThePage) {
  io.settings = "[Options]\nDocumentFormat=Plucker\n";
  std::string bmp = "BM";
  for (std::uint32_t v : {70u, 0u, 54u, 40u, 2u, 2u})
    bmp += std::string(reinterpret_cast<char*>(&v), 4);
  bmp += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0') + std::string(16, '\xFF');
  io.folders.insert("C:\\in\\pics");
  io.files["C:\\in\\pics\\dot.bmp"] = bmp;
  io.files["C:\\in\\page.html"] =
      "<p><img src=\"pics/dot.bmp\" alt=\"dot\"><img src=\"./pics/../pics/dot.bmp\">"
      "<img src=\"missing.bmp\" alt=\"gone\"></p>";
  ASSERT_EQ(Convert(Control(Document("C:\\in\\page.html", "C:\\out\\a.pdb"))), morvanedoc::kExitOk);
  const std::string& bytes = io.files.at("C:\\out\\a.pdb");
  pluckerreader::Document document;
  std::string error;
  ASSERT_TRUE(pluckerreader::ReadDocument(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                          document, error))
      << error;
  ASSERT_EQ(document.images.size(), 1u);  // one record for the picture shown twice
  EXPECT_EQ(document.images[0].width, 2);
  EXPECT_EQ(pluckerreader::PlainText(document), "gone");
}

TEST_F(Run, CommandLinesWithoutAControlFile) {
  EXPECT_EQ(morvanedoc::RunConverter({"-Hs"}, io), morvanedoc::kExitBadArguments);
  ExpectOneError("-x");
  io.errors.clear();
  EXPECT_EQ(morvanedoc::RunConverter({"-Hs", "-x", "C:\\in\\none.ixl"}, io),
            morvanedoc::kExitBadControlFile);
  ExpectOneError("\"C:\\in\\none.ixl\": the file does not exist");
}

}  // namespace

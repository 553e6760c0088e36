/*
 * Checks that deleting by mask removes each matching file, whatever the case of its extension and
 * even when hidden, but spares system files, other extensions and a folder whose name matches.
 */
#include "convert/DeleteFiles.h"

#include "tests/unit/fake/Fixture.h"

namespace {

class DeleteFilesWorld : public WorldTest {};

TEST_F(DeleteFilesWorld, DeleteFilesByMaskSparesFoldersSystemFilesAndOtherTypes) {
  world().AddFile("C:\\T\\X\\a.gif");
  world().AddFile("C:\\T\\X\\b.GIF");
  world().AddFile("C:\\T\\X\\hidden.gif");
  world().hidden.insert(world().Resolve("C:\\T\\X\\hidden.gif"));
  world().AddFile("C:\\T\\X\\sys.gif");
  world().system.insert(world().Resolve("C:\\T\\X\\sys.gif"));
  world().AddFile("C:\\T\\X\\keep.jpg");
  world().AddDir("C:\\T\\X\\dir.gif");
  DeleteFilesByMask("C:\\T\\X\\*.gif");
  EXPECT_EQ(world().FilesIn("C:\\T\\X"), (std::vector<std::string>{"keep.jpg", "sys.gif"}));
  EXPECT_TRUE(world().HasDir("C:\\T\\X\\dir.gif"));
}

}  // namespace

/*
 * Tests WriteFileAtomically and WriteFilesTogether in real temporary folders. Each test writes old
 * contents, saves new ones through a FileContents callback that writes to a ByteSink, then checks
 * the bytes, permission bits and owner. It also checks the folder listing, so a leftover temporary
 * file or a lost file would fail it. Tests that depend on permission bits run as an ordinary user
 * through AsOrdinaryUser, since root is not held back by them.
 */
#include "io/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "fake_services.h"
#include "ordinary_user.h"
#include "platform/form.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

const Bytes kOld{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
const Bytes kNew{'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'};

// The returned function refers to bytes, so bytes must outlive it, as the globals here do.
FileContents WriteAll(const Bytes& bytes) {
  return [&bytes](ByteSink& sink) { sink.Write(bytes); };
}

// The result of stat is not checked; on failure the zeroed struct gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // Masking drops the file type and setuid, setgid and sticky bits, leaving rwx for owner, group
  // and others.
  return info.st_mode & 0777;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(WriteFileAtomically, CreatesANewFileWithTheUsualPermissions) {
  TempFolder folder;
  const std::string path = folder / "new.bmp";

  WriteFileAtomically(path, WriteAll(kNew));

  EXPECT_EQ(ReadBytes(path), kNew);
  // With a umask of 022 this is 0644.
  EXPECT_EQ(ModeOf(path), 0666 & ~CurrentUmask());
  // Only the saved file remains, so no temporary file is left behind.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.bmp"});
}

TEST(WriteFileAtomically, ReplacesAFileKeepingItsPermissions) {
  TempFolder folder;
  const std::string path = folder / "old.bmp";
  WriteBytes(path, kOld);
  // Owner read and write plus group read is 0640, checked after the save.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Two writes show the sink appends rather than overwrites.
  WriteFileAtomically(path, [](ByteSink& sink) {
    sink.Write(Bytes(kNew.begin(), kNew.begin() + 3));
    sink.Write(Bytes(kNew.begin() + 3, kNew.end()));
  });

  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.bmp"});
}

TEST(WriteFileAtomically, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  TempFolder folder;
  WriteBytes(folder / "real.bmp", kOld);
  // A relative target, resolved against the link's own folder.
  fs::create_symlink("real.bmp", folder / "link.bmp");

  WriteFileAtomically(folder / "link.bmp", WriteAll(kNew));

  EXPECT_TRUE(fs::is_symlink(folder / "link.bmp"));
  EXPECT_EQ(ReadBytes(folder / "real.bmp"), kNew);
  // The link is not replaced by a regular file, and no temporary file is left.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "real.bmp"}));
}

// A failure half-way through the contents, delivered like any command's.
TEST(WriteFileAtomically, AFailureInTheMiddleKeepsTheOldFileAndRemovesTheNewOne) {
  TempFolder folder;
  const std::string path = folder / "old.bmp";
  WriteBytes(path, kOld);
  FakeServices svc;
  Form form(svc);

  // Deliver turns the escaping exception into one error message box, adding a full stop to its
  // text.
  form.Deliver([&] {
    WriteFileAtomically(path, [](ByteSink& sink) {
      sink.Write(kNew);
      throw std::runtime_error("Disk went away");
    });
  });

  ASSERT_EQ(svc.messages.size(), 1u);
  EXPECT_EQ(svc.messages[0].text, "Disk went away.");
  EXPECT_EQ(svc.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(svc.messages[0].caption, "quorvel");
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.bmp"});
}

TEST(WriteFileAtomically, RefusesWhatItCannotReplaceSafely) {
  TempFolder folder;
  fs::create_directory(folder / "sub");
  WriteBytes(folder / "plain", kOld);
  struct Case {
    std::string path;
    std::string reason;
  };
  // A missing folder, a plain file used as a folder, and a folder as the target.
  const Case cases[] = {
      {folder / "missing/x.bmp", "No such file or directory"},
      {folder / "plain/x.bmp", "Not a directory"},
      {folder / "sub", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      WriteFileAtomically(c.path, WriteAll(kNew));
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // The reason follows the path after "Cannot save".
      EXPECT_EQ(std::string(e.what()), "Cannot save " + c.path + ": " + c.reason);
    }
  }
  // A refused save leaves what was there unchanged.
  EXPECT_EQ(ReadBytes(folder / "plain"), kOld);
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"plain", "sub"}));
}

TEST(WriteFileAtomically, RefusesAReadOnlyFileAndKeepsIt) {
  // Root would get past the read-only bits, so this runs as an ordinary user.
  AsOrdinaryUser([] {
    TempFolder folder;
    const std::string readOnly = folder / "read-only.bmp";
    WriteBytes(readOnly, kOld);
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_THROW(WriteFileAtomically(readOnly, WriteAll(kNew)), std::runtime_error);
    EXPECT_EQ(ReadBytes(readOnly), kOld);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"read-only.bmp"});
  });
}

// No new file can be made in a read-only folder, but its writable files can
// still be saved, in place, keeping their permission bits.
TEST(WriteFileAtomically, SavesInPlaceInAReadOnlyFolder) {
  AsOrdinaryUser([] {
    TempFolder folder;
    const std::string path = folder / "old.bmp";
    WriteBytes(path, kOld);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The folder can be listed and entered but not written, so no new name can be made in it.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    // Contents that fail before anything is written leave the file as it was.
    EXPECT_THROW(WriteFileAtomically(path, [](ByteSink&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(path), kOld);

    WriteFileAtomically(path, WriteAll(kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.bmp"});

    // A new file cannot be made there at all; the error says what was tried.
    try {
      WriteFileAtomically(folder / "new.bmp", WriteAll(kNew));
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      // Both ways are tried before giving up, and the message names the failure of each.
      EXPECT_EQ(std::string(e.what()), "Cannot save " + folder / "new.bmp" +
                                           ": no temporary file can be made in its folder "
                                           "(Permission denied), and writing the file in place "
                                           "failed (Permission denied)");
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.bmp"});
  });
}

// Root may give the new file the old one's owner; anyone else keeps their own.
TEST(WriteFileAtomically, KeepsTheOwnerAndGroupWhereAllowed) {
  TempFolder folder;
  const std::string path = folder / "owned.bmp";
  WriteBytes(path, kOld);
  struct stat before {};
  // Only root can give a file to another user; otherwise the owner is the test's own.
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  ::stat(path.c_str(), &before);

  WriteFileAtomically(path, WriteAll(kNew));

  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// A picture and its data: both, or neither and the files there untouched.
TEST(WriteFilesTogether, WritesEveryFileOrNone) {
  TempFolder folder;
  const std::string picture = folder / "sheet.png";
  const std::string data = folder / "sheet.json";
  WriteBytes(picture, kOld);
  const FileContents fails = [](ByteSink&) { throw std::runtime_error("no"); };
  // The second contents throw; the second folder is missing; the first file is new and the second
  // fails, so the new one must not stay.
  const std::vector<std::vector<FileToWrite>> failing = {
      {{picture, WriteAll(kNew)}, {data, fails}},
      {{picture, WriteAll(kNew)}, {folder / "missing/sheet.json", WriteAll(kNew)}},
      {{data, WriteAll(kNew)}, {picture, fails}},
  };
  for (const std::vector<FileToWrite>& files : failing) {
    EXPECT_THROW(WriteFilesTogether(files), std::runtime_error);
    EXPECT_EQ(ReadBytes(picture), kOld);
    // No sheet.json and no temporary file remain after any failed set.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"sheet.png"});
  }

  const std::vector<FileToWrite> both = {{picture, WriteAll(kNew)}, {data, WriteAll(kOld)}};
  WriteFilesTogether(both);
  EXPECT_EQ(ReadBytes(picture), kNew);
  EXPECT_EQ(ReadBytes(data), kOld);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"sheet.json", "sheet.png"}));
}

// The second file's folder turns read-only once its new file is made, so
// that only its rename fails, after the first file has been replaced: the
// first comes back as it was, and the second's old file stays.
TEST(WriteFilesTogether, AFailedReplacementPutsBackTheFilesReplacedBeforeIt) {
  AsOrdinaryUser([] {
    TempFolder folder;
    fs::create_directory(folder / "data");
    const std::string picture = folder / "sheet.png";
    const std::string data = folder / "data/sheet.json";
    const std::string fresh = folder / "fresh.png";
    WriteBytes(picture, kOld);
    WriteBytes(data, kOld);
    // The data is written, then its folder is made read-only, so only the final rename fails.
    const FileContents locksItsFolder = [&](ByteSink& sink) {
      sink.Write(kNew);
      fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec);
    };
    const std::vector<FileToWrite> files = {
        {picture, WriteAll(kNew)}, {fresh, WriteAll(kNew)}, {data, locksItsFolder}};
    EXPECT_THROW(WriteFilesTogether(files), std::runtime_error);
    EXPECT_EQ(ReadBytes(picture), kOld);
    EXPECT_EQ(ReadBytes(data), kOld);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data", "sheet.png"}));
  });
}

}  // namespace
}  // namespace quorvel::testing

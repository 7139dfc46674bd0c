#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/surface.h"
#include "soak_random.h"
#include "temp_folder.h"

namespace quorvel::soak {

// The files a soak run opens, pastes and saves, all in a temporary folder:
// valid BMPs of awkward sizes and colour tables, copies of the fuzz corpus,
// a path that does not exist, and save paths that cannot be written. It keeps
// what each path holds now, so that an Open can be checked against the last
// Save to the same path.
class FileCorpus {
 public:
  FileCorpus();

  // A path for Open or the file paste: mostly files that exist, some broken,
  // some missing.
  std::string PickReadPath(SoakRandom& random) const;
  // A path for Save as: new files, existing ones, and some that cannot be written.
  std::string PickSavePath(SoakRandom& random) const;

  // The picture that reading `path` must give, or nullptr when reading fails.
  const Surface* Picture(const std::string& path) const;
  // Whether the file's header alone shows a picture too big to paste, which
  // the file paste then refuses before reading the rest.
  bool HeaderTooBigToPaste(const std::string& path) const;
  bool SaveFails(const std::string& path) const;
  // Records that `path` now holds `picture`.
  void Saved(const std::string& path, const Surface& picture);

  // The file's name within the folder, for event descriptions.
  std::string Short(const std::string& path) const;
  const std::string& MissingPath() const { return missing_; }

 private:
  void AddValid(const std::string& name, const Surface& picture, bool eightBit, int weight);
  void AddFuzzCopies();

  testing::TempFolder folder_;
  // Absent: no file. nullopt: a file that does not read as a BMP.
  std::map<std::string, std::optional<Surface>> contents_;
  std::set<std::string> bigHeaders_;
  std::vector<std::string> valid_;  // repeated by weight
  std::vector<std::string> fuzz_;
  std::vector<std::string> saveNames_;
  std::vector<std::string> failingSaves_;
  std::string missing_;
};

}  // namespace quorvel::soak

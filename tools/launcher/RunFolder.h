// The private folder that a program runs from with other levels: made by mkdtemp under
// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp, checked on its own descriptor and then worked in
// only through that descriptor, so nobody can swap another folder in for it.
#pragma once

#include <string>

class TRunFolder {
public:
  // Makes the folder program.XXXXXXXX. Refuses a place where others could rename what is in it:
  // one writable by others without the sticky bit, or owned by another user than the caller or
  // root. Throws TLaunchFailure.
  explicit TRunFolder(const std::string& program);
  ~TRunFolder();
  TRunFolder(const TRunFolder&) = delete;
  TRunFolder& operator=(const TRunFolder&) = delete;

  int Descriptor() const { return Folder; }
  const std::string& Path() const { return FolderPath; }

  // A hard link to the file name of the folder dataFolder, or a copy where no link can be made
  // (another file system, a file of another user's).
  void PutProgram(int dataFolder, const std::string& name);
  void Link(const std::string& target, const std::string& name);
  void WriteFile(const std::string& name, const std::string& text);
  // Removes the folder and whatever the program left in it; once only.
  void Remove();

private:
  [[noreturn]] void Fail(const std::string& what) const;

  int Parent = -1;        // the place it was made in
  int Folder = -1;        // the run folder
  std::string Name;       // its name in Parent
  std::string FolderPath; // for messages and for nothing else
};

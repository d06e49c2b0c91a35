// What the game rules need from the platform: the main window implements it, tests script it.
#pragma once

#include <cstdint>
#include <string>

enum class TArrowKey { Left, Right, Up, Down };

class TGameHost {
public:
  virtual ~TGameHost() = default;

  // Whether the key is held down now, as the program has seen it: pressed while the program had
  // the keyboard and not let go since.
  virtual bool IsArrowKeyDown(TArrowKey key) = 0;
  // Milliseconds since system start, wrapping at 2^32.
  virtual std::uint32_t MillisecondsSinceStart() = 0;
  virtual void SetTitle(const std::string& text) = 0;
  // Modal box with one OK button; returns when the user has closed it. Ticks go on inside it.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void CloseMainWindow() = 0;
  // The folder that holds the executable, ending in its path separator.
  virtual std::string ExecutableFolder() = 0;
  // Position of the field-of-view slider, 1..180 degrees.
  virtual int FieldOfViewPosition() = 0;
};

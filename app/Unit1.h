// The main window: a borderless window filling the screen, holding the whole game state, the
// drawing panel and the 40 ms frame timer, and serving the game rules as their host.
#pragma once

#include "Frame.h"
#include "GameHost.h"
#include "GameState.h"
#include "PanelGL.h"
#include "Textures.h"

#include <FL/Fl_Double_Window.H>

#include <cstdint>
#include <string>

class TFormCrandel3D : public Fl_Double_Window, public TGameHost, public TGameState {
public:
  TFormCrandel3D();
  ~TFormCrandel3D() override;

  // Start-up: fills the screen, reads the first level, shows the window and sets up drawing.
  void FormCreate();
  // Tear-down while the context still exists: the textures go first.
  void FormDestroy();
  void TimerTimer();
  void PanelGLResize();
  // One frame: the game's update, then the picture drawn and shown.
  void Tick();

  // TGameHost
  bool IsArrowKeyDown(TArrowKey key) override;
  std::uint32_t MillisecondsSinceStart() override;
  void SetTitle(const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  void CloseMainWindow() override;
  std::string ExecutableFolder() override;
  int FieldOfViewPosition() override;

  void resize(int x, int y, int width, int height) override;
  int handle(int event) override;

  TPanelGL* PanelGL = nullptr; // the drawing, filling the client area the control panel leaves free

private:
  static void TimerCallback(void* form);
  static void WindowCallback(Fl_Widget* window, void* form);
  void Maximize();
  void CreateSurface();
  void ArrangePanels();
  void ShowSurfaceFailure(int errorNumber);

  TTextureSlots Textures;         // the 13 texture slots and their pixels
  TViewSliders ViewSliders;       // the control panel's rotation sliders, all 0 until it exists
  int ScrollBarKatPosition = 80;  // the control panel's field-of-view slider, degrees 1..180
  bool ControlPanelShown = false; // the control panel takes ControlPanelWidth at the right edge
  bool SurfaceReady = false;      // the context is current and drawing can go on
  bool EndRequested = false;      // the surface failed: the program ends once the window has shown
  bool Destroyed = false;         // FormDestroy has run
  std::string ProgramFolder;      // ExecutableFolder, asked once
};

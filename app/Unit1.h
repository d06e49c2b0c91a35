// The main window: a borderless window filling the screen, holding the whole game state, the
// drawing panel, the control panel and the 40 ms frame timer, and serving the game rules as their
// host.
#pragma once

#include "app/ControlPanel.h"
#include "app/PanelDock.h"
#include "app/PanelGL.h"
#include "app/ScreenDensity.h"
#include "game/GameHost.h"
#include "game/GameState.h"
#include "game/KeySource.h"
#include "render/Frame.h"
#include "render/Textures.h"

#include <FL/Fl_Double_Window.H>

#include <cstdint>
#include <string>

class TFormCrandel3D : public Fl_Double_Window, public TGameHost, public TGameState {
public:
  // The arrow keys come from keys: the keyboard, or a solution to replay. The density scales the
  // control panel, which is laid out at 96 dpi.
  explicit TFormCrandel3D(TKeySource& keys, TScreenDensity density = TScreenDensity());
  ~TFormCrandel3D() override;

  // Start-up: covers the monitor, reads the first level, shows the window and sets up drawing.
  void FormCreate();
  // Tear-down while the context still exists: the textures go first.
  void FormDestroy();
  // The prototype's viewport follows the window's size; the game's follows the drawing panel's.
  void FormResize();
  void TimerTimer();
  void PanelGLResize();
  // Shows the control panel while the pointer is in the right fifth of the drawing.
  void PanelGLMouseMove(int x);
  // Loads the level chosen on the selector; an error in its file goes to the error box.
  void Button1Click();
  // Switches the rotating light with the check box. The game only.
  void CheckBox1Click();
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

  TPanelGL* PanelGL = nullptr;     // the drawing, filling the client area the control panel leaves free
  TControlPanel* Panel1 = nullptr; // docked at the right edge, hidden at start

private:
  static void TimerCallback(void* form);
  static void WindowCallback(Fl_Widget* window, void* form);
  void ConnectHandlers();
  // What the game sets up beside the surface and tears down before it: lights and textures.
  // The prototype has none (SceneSetup.cpp, PrototypeSceneSetup.cpp).
  void SetUpScene();
  void TearDownScene();
  void CreateSurface();
  void ArrangePanels();
  void SetViewportToPanelGL();
  // The scene as the game stands now, into the current context's back buffer.
  void DrawCurrentFrame();
  TViewSliders ReadViewSliders() const;
  void ShowSurfaceFailure(int errorNumber);

  TKeySource& Keys;          // where the arrow keys come from
  TTextureSlots Textures;    // the 13 texture slots and their pixels
  const int PanelWidth;      // px, the control panel's width on this screen
  TPanelDock Dock;           // when the control panel is shown, from the pointer over the drawing
  bool SurfaceReady = false; // the context is current and drawing can go on
  bool EndRequested = false; // the surface failed: the program ends once the window has shown
  bool Destroyed = false;    // FormDestroy has run
  std::string ProgramFolder; // ExecutableFolder, asked once
};

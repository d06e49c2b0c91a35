// The main window's life: start-up, the frame timer, the drawing and control panels, closing,
// and what the game rules ask of the platform.
#include "app/Unit1.h"

#include "app/DesktopWindow.h"
#include "app/ExecutablePath.h"
#include "app/LevelSelection.h"
#include "app/MessageBoxes.h"
#include "app/MonotonicClock.h"
#include "app/UpDown.h"
#include "app/WindowConfiguration.h"
#include "render/RenderState.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tooltip.H>
#include <FL/gl.h>

#include <exception>

namespace {
constexpr double TimerInterval = 0.040;      // s between ticks
const char* const ProductName = "Crandel3D"; // the title until the first tick writes the status

} // namespace

TFormCrandel3D::TFormCrandel3D(TKeySource& keys, TScreenDensity density)
    : Fl_Double_Window(DesignLeft, DesignTop, DesignWidth, DesignHeight, ProductName),
      TGameState(static_cast<TGameHost&>(*this)), Keys(keys), PanelWidth(density.Scaled(ControlPanelWidth)),
      Dock(DesignWidth, PanelWidth), ProgramFolder(::ExecutableFolder()) {
  PanelGL = new TPanelGL(0, 0, w(), h());
  Panel1 = new TControlPanel(h(), density);
  // The sliders' tool tips belong to the panel: the toolkit's normal size, scaled like the rest.
  Fl_Tooltip::size(density.Scaled(FL_NORMAL_SIZE));
  end();
  resizable(PanelGL);
  ArrangePanels();
  ConnectHandlers();
  callback(WindowCallback, this);
  // Armed now; the ticks begin with the first event loop, which may be that of a box at start-up.
  Fl::add_timeout(TimerInterval, TimerCallback, this);
}

TFormCrandel3D::~TFormCrandel3D() { FormDestroy(); }

void TFormCrandel3D::FormCreate() {
  CoverMonitor(*this);
  const int surfaceError = PanelGL->ChooseSurface();
  if (surfaceError != 0) {
    ShowSurfaceFailure(surfaceError);
    PanelGL->hide(); // nothing to show it with
  }
  // The level is read before the window opens: an error in its file is shown on its own, and
  // the window then opens with the cells read so far. The GL context can only be made once the
  // drawing panel is on screen, so the drawing set-up follows the show.
  try {
    LoadLevel(IsPrototype ? PrototypeStartLevel : Level);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
  ShowOnDesktop(*this, WindowClass);
  // Any other start-up error, such as running out of memory while the textures load, is shown
  // the same way: the steps after it are skipped and the game runs with what was set up.
  try {
    if (surfaceError == 0) CreateSurface();
    // Without a current context the GL calls below do nothing, but the texture files are read.
    SetFixedRenderState();
    SetUpScene();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
  if (EndRequested) CloseMainWindow();
}

void TFormCrandel3D::FormDestroy() {
  if (Destroyed) return;
  Destroyed = true;
  Fl::remove_timeout(TimerCallback, this);
  if (SurfaceReady) PanelGL->make_current();
  TearDownScene();
  SurfaceReady = false;
}

// Re-armed before the tick runs, so the timer goes on firing inside a message box that the tick
// opens, and a late tick makes the next one come sooner but never twice.
void TFormCrandel3D::TimerCallback(void* form) {
  Fl::repeat_timeout(TimerInterval, TimerCallback, form);
  static_cast<TFormCrandel3D*>(form)->TimerTimer();
}

void TFormCrandel3D::TimerTimer() {
  try {
    Tick();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("");
  }
}

void TFormCrandel3D::Tick() {
  UpdateTick();
  if (!SurfaceReady) return;
  PanelGL->make_current();
  DrawCurrentFrame();
  glFlush();
  PanelGL->swap_buffers();
}

// The panel's sliders are read anew on every frame, whether the panel is shown or not.
void TFormCrandel3D::DrawCurrentFrame() {
  if (SurfaceReady)
    DrawFrame(*this, Textures, ReadViewSliders(), PanelGL->w(), PanelGL->h());
  else
    glClear(GL_COLOR_BUFFER_BIT);
}

void TFormCrandel3D::PanelGLResize() { SetViewportToPanelGL(); }

void TFormCrandel3D::FormResize() { SetViewportToPanelGL(); }

void TFormCrandel3D::PanelGLMouseMove(int x) {
  if (!Dock.PointerMovedTo(x)) return;
  if (Dock.IsShown())
    Panel1->show();
  else
    Panel1->hide();
  ArrangePanels();
}

void TFormCrandel3D::Button1Click() {
  try {
    const int level = Panel1->UpDownLevel->Position();
    if (LevelSequence().Prepare(level)) LoadSelectedLevel(*this, ExecutableFolder(), level);
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

bool TFormCrandel3D::IsArrowKeyDown(TArrowKey key) { return Keys.IsArrowKeyDown(key, *this); }

std::uint32_t TFormCrandel3D::MillisecondsSinceStart() { return MonotonicMilliseconds(); }

void TFormCrandel3D::SetTitle(const std::string& text) {
  copy_label((text + Keys.TitleNote(*this) + LevelSequence().TitleNote()).c_str());
}

void TFormCrandel3D::ShowMessage(const std::string& text) { ShowMessageBox(text); }

// Hiding the only window ends the event loop. The textures go while the context still exists;
// the context itself goes with the drawing panel's window.
void TFormCrandel3D::CloseMainWindow() {
  FormDestroy();
  hide();
}

std::string TFormCrandel3D::ExecutableFolder() { return ProgramFolder; }

// The prototype has no field-of-view slider; its rules never ask.
int TFormCrandel3D::FieldOfViewPosition() {
  if constexpr (HasFieldOfViewSlider) return Panel1->ScrollBarKat->value();
  return static_cast<int>(ViewAngleAtLoad);
}

void TFormCrandel3D::resize(int x, int y, int width, int height) {
  Fl_Double_Window::resize(x, y, width, height);
  Dock.Resize(width);
  ArrangePanels();
  if constexpr (!HasDockingPanel) FormResize();
}

// The tick polls the arrow keys; of key events only Space reaches the key source (the replay's
// pause), and no other may act, not even the toolkit's own Escape, which would close the
// window. No control takes the keyboard focus, so every key event comes here first.
int TFormCrandel3D::handle(int event) {
  if (event == FL_KEYBOARD && Fl::event_key() == ' ') Keys.SpacePressed();
  if (event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT) return 1;
  return Fl_Double_Window::handle(event);
}

// Only the window manager's close command closes the window; the toolkit calls this for others too.
void TFormCrandel3D::WindowCallback(Fl_Widget*, void* form) {
  if (Fl::event() == FL_CLOSE) static_cast<TFormCrandel3D*>(form)->CloseMainWindow();
}

// The game's drawing follows its own size and the pointer; the prototype's follows the window.
void TFormCrandel3D::ConnectHandlers() {
  PanelGL->OnExpose = [this] { DrawCurrentFrame(); };
  Panel1->Button1->callback(
      [](Fl_Widget*, void* form) { static_cast<TFormCrandel3D*>(form)->Button1Click(); }, this);
  if constexpr (HasDockingPanel) {
    PanelGL->OnResize = [this] { PanelGLResize(); };
    PanelGL->OnMouseMove = [this](int x) { PanelGLMouseMove(x); };
  }
  if constexpr (HasRotatingLight)
    Panel1->CheckBox1->callback(
        [](Fl_Widget*, void* form) { static_cast<TFormCrandel3D*>(form)->CheckBox1Click(); }, this);
}

void TFormCrandel3D::CreateSurface() {
  PanelGL->show();
  const int error = PanelGL->MakeContextCurrent();
  if (error != 0) {
    ShowSurfaceFailure(error);
    return;
  }
  SurfaceReady = true;
  SetViewportToPanelGL();
}

// The control panel keeps its own width at the right edge; the drawing takes what it leaves.
void TFormCrandel3D::ArrangePanels() {
  if (PanelGL == nullptr || Panel1 == nullptr) return;
  Panel1->resize(w() - PanelWidth, 0, PanelWidth, h());
  PanelGL->resize(0, 0, Dock.DrawingWidth(), h());
}

void TFormCrandel3D::SetViewportToPanelGL() {
  if (!SurfaceReady) return;
  PanelGL->make_current();
  SetViewport(PanelGL->w(), PanelGL->h());
}

TViewSliders TFormCrandel3D::ReadViewSliders() const {
  const auto angle = [](const Fl_Scrollbar* slider) { return static_cast<float>(slider->value()); };
  return {angle(Panel1->ScrollBar1),  angle(Panel1->ScrollBar2),  angle(Panel1->ScrollBar3),
          angle(Panel1->ScrollBar11), angle(Panel1->ScrollBar12), angle(Panel1->ScrollBar13)};
}

// The program cannot draw: it says so and ends once its window has been shown.
void TFormCrandel3D::ShowSurfaceFailure(int errorNumber) {
  ShowMessageBox("Nie udało się: " + std::to_string(errorNumber));
  EndRequested = true;
}

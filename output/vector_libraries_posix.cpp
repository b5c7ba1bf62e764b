// The vector libraries through the dynamic loader: each of their functions that the vector
// writer and the proof sheet call is defined here and hands the call on to the library's own,
// looked up the first time it is called. The program is not linked with the libraries, so these
// definitions are the only ones it knows, and the loaded libraries keep calling their own.
#include "output/vector_libraries.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <dlfcn.h>
#include <potracelib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cp1251.h"

namespace velmo {

namespace {

// A shared library and the handle its functions are looked up through: load() fills the handle in
// and symbolOf() reads it.
struct Library {
  // The file name carries the number of the binary interface, so a library with an incompatible
  // one is not picked up.
  const char* name;
  // Null until load() succeeds. Nothing here closes it afterwards, so the addresses that handOn()
  // keeps stay valid.
  void* handle = nullptr;
};

// The two libraries, as the system's loader keeps them: once loaded, for the whole run.
Library& cairoLibrary() {
  // Made on first use and returned by reference, so the handle load() stores is the one the
  // functions below see.
  static Library library{"libcairo.so.2"};
  return library;
}
Library& potraceLibrary() {
  static Library library{"libpotrace.so.0"};
  return library;
}

// Opens the library unless its handle is already set, so a repeated call costs one comparison. A
// failed attempt leaves the handle null, and the next call tries again.
Result<void> load(Library& library) {
  if (library.handle == nullptr) {
    // RTLD_NOW resolves the library's own references here, so a library that cannot work is
    // reported as an Error and not in the middle of a drawing. RTLD_LOCAL keeps its names out of
    // the global scope; dlsym finds them through the handle all the same.
    library.handle = dlopen(library.name, RTLD_NOW | RTLD_LOCAL);
  }
  if (library.handle == nullptr) {
    // dlerror clears the message as it returns it, so it is called once and the pointer kept. It
    // may be null, and then the text ends after the library's name.
    const char* reason = dlerror();
    return Error{cp1251(u8"Не удалось загрузить библиотеку «") + library.name + "»" +
                 (reason != nullptr ? std::string(": ") + reason : std::string()) + "."};
  }
  return {};
}

// The library's own function of this name; a library not loaded, or a function it lacks,
// ends the program, since the writer has no way on without it.
void* symbolOf(Library& library, const char* name) {
  // A null handle must not reach dlsym: on Linux it means the global scope, where the program's
  // own function of this name could be found and would then call itself.
  void* symbol = library.handle != nullptr ? dlsym(library.handle, name) : nullptr;
  if (symbol == nullptr) {
    std::fprintf(stderr, "velmo: %s: %s is not loaded\n", library.name, name);
    std::abort();
  }
  return symbol;
}

// Calls the library's function that `Ours` stands for, found once.
template <auto Ours, class... Arguments>
auto handOn(Library& library, const char* name, Arguments... arguments) {
  // `Ours` is a template argument so that each function gets an instantiation, and with it a
  // static, of its own; cairo_save and cairo_restore have the same signature and would otherwise
  // share one address. decltype(Ours) takes the signature from the library's header. The
  // initialization runs once even with several threads, and a null is never kept, because
  // symbolOf() aborts first.
  static const auto theirs = reinterpret_cast<decltype(Ours)>(symbolOf(library, name));
  return theirs(arguments...);
}

}  // namespace

// When cairo fails, potrace is not tried. When only potrace fails, cairo stays loaded and a later
// call tries potrace alone.
Result<void> loadVectorLibraries() {
  if (Result<void> cairo = load(cairoLibrary()); !cairo) {
    return cairo;
  }
  return load(potraceLibrary());
}

}  // namespace velmo

using velmo::cairoLibrary;
using velmo::handOn;
using velmo::potraceLibrary;

extern "C" {

// The string decides which function is called, the template argument only its type and where its
// address is kept, so the two must name the same function: a mismatch of equal signatures would
// compile and call the wrong one. `write` and `closure` pass unchanged, and cairo calls straight
// back into the program.
cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                     double width, double height) {
  return handOn<&cairo_svg_surface_create_for_stream>(
      cairoLibrary(), "cairo_svg_surface_create_for_stream", write, closure, width, height);
}
cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                     double width, double height) {
  return handOn<&cairo_pdf_surface_create_for_stream>(
      cairoLibrary(), "cairo_pdf_surface_create_for_stream", write, closure, width, height);
}
cairo_surface_t* cairo_ps_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                    double width, double height) {
  return handOn<&cairo_ps_surface_create_for_stream>(
      cairoLibrary(), "cairo_ps_surface_create_for_stream", write, closure, width, height);
}
void cairo_ps_surface_set_eps(cairo_surface_t* surface, cairo_bool_t eps) {
  handOn<&cairo_ps_surface_set_eps>(cairoLibrary(), "cairo_ps_surface_set_eps", surface, eps);
}
// A stream surface may still write output while it finishes, so the closure given at its creation
// has to live until then.
void cairo_surface_finish(cairo_surface_t* surface) {
  handOn<&cairo_surface_finish>(cairoLibrary(), "cairo_surface_finish", surface);
}
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  return handOn<&cairo_surface_status>(cairoLibrary(), "cairo_surface_status", surface);
}
void cairo_surface_destroy(cairo_surface_t* surface) {
  handOn<&cairo_surface_destroy>(cairoLibrary(), "cairo_surface_destroy", surface);
}
// The text belongs to cairo and is not for the caller to free; it stays readable because the
// library is not unloaded.
const char* cairo_status_to_string(cairo_status_t status) {
  return handOn<&cairo_status_to_string>(cairoLibrary(), "cairo_status_to_string", status);
}
cairo_t* cairo_create(cairo_surface_t* target) {
  return handOn<&cairo_create>(cairoLibrary(), "cairo_create", target);
}
void cairo_destroy(cairo_t* cairo) {
  handOn<&cairo_destroy>(cairoLibrary(), "cairo_destroy", cairo);
}
void cairo_scale(cairo_t* cairo, double sx, double sy) {
  handOn<&cairo_scale>(cairoLibrary(), "cairo_scale", cairo, sx, sy);
}
void cairo_new_path(cairo_t* cairo) {
  handOn<&cairo_new_path>(cairoLibrary(), "cairo_new_path", cairo);
}
void cairo_move_to(cairo_t* cairo, double x, double y) {
  handOn<&cairo_move_to>(cairoLibrary(), "cairo_move_to", cairo, x, y);
}
void cairo_line_to(cairo_t* cairo, double x, double y) {
  handOn<&cairo_line_to>(cairoLibrary(), "cairo_line_to", cairo, x, y);
}
void cairo_curve_to(cairo_t* cairo, double x1, double y1, double x2, double y2, double x3,
                    double y3) {
  handOn<&cairo_curve_to>(cairoLibrary(), "cairo_curve_to", cairo, x1, y1, x2, y2, x3, y3);
}
void cairo_close_path(cairo_t* cairo) {
  handOn<&cairo_close_path>(cairoLibrary(), "cairo_close_path", cairo);
}
void cairo_set_source_rgb(cairo_t* cairo, double red, double green, double blue) {
  handOn<&cairo_set_source_rgb>(cairoLibrary(), "cairo_set_source_rgb", cairo, red, green, blue);
}
void cairo_set_fill_rule(cairo_t* cairo, cairo_fill_rule_t rule) {
  handOn<&cairo_set_fill_rule>(cairoLibrary(), "cairo_set_fill_rule", cairo, rule);
}
void cairo_fill(cairo_t* cairo) {
  handOn<&cairo_fill>(cairoLibrary(), "cairo_fill", cairo);
}
void cairo_save(cairo_t* cairo) {
  handOn<&cairo_save>(cairoLibrary(), "cairo_save", cairo);
}
void cairo_restore(cairo_t* cairo) {
  handOn<&cairo_restore>(cairoLibrary(), "cairo_restore", cairo);
}
void cairo_translate(cairo_t* cairo, double tx, double ty) {
  handOn<&cairo_translate>(cairoLibrary(), "cairo_translate", cairo, tx, ty);
}
void cairo_paint(cairo_t* cairo) {
  handOn<&cairo_paint>(cairoLibrary(), "cairo_paint", cairo);
}
void cairo_show_page(cairo_t* cairo) {
  handOn<&cairo_show_page>(cairoLibrary(), "cairo_show_page", cairo);
}
void cairo_set_source_surface(cairo_t* cairo, cairo_surface_t* surface, double x, double y) {
  handOn<&cairo_set_source_surface>(cairoLibrary(), "cairo_set_source_surface", cairo, surface, x,
                                    y);
}
// Here the callback runs the other way: cairo pulls the PNG bytes from the program through `read`.
cairo_surface_t* cairo_image_surface_create_from_png_stream(cairo_read_func_t read, void* closure) {
  return handOn<&cairo_image_surface_create_from_png_stream>(
      cairoLibrary(), "cairo_image_surface_create_from_png_stream", read, closure);
}
int cairo_image_surface_get_width(cairo_surface_t* surface) {
  return handOn<&cairo_image_surface_get_width>(cairoLibrary(), "cairo_image_surface_get_width",
                                                surface);
}
int cairo_image_surface_get_height(cairo_surface_t* surface) {
  return handOn<&cairo_image_surface_get_height>(cairoLibrary(), "cairo_image_surface_get_height",
                                                 surface);
}
void cairo_select_font_face(cairo_t* cairo, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  handOn<&cairo_select_font_face>(cairoLibrary(), "cairo_select_font_face", cairo, family, slant,
                                  weight);
}
void cairo_set_font_size(cairo_t* cairo, double size) {
  handOn<&cairo_set_font_size>(cairoLibrary(), "cairo_set_font_size", cairo, size);
}
void cairo_show_text(cairo_t* cairo, const char* text) {
  handOn<&cairo_show_text>(cairoLibrary(), "cairo_show_text", cairo, text);
}
// The measurements come back through `extents`, which cairo fills in the caller's own structure.
void cairo_text_extents(cairo_t* cairo, const char* text, cairo_text_extents_t* extents) {
  handOn<&cairo_text_extents>(cairoLibrary(), "cairo_text_extents", cairo, text, extents);
}

// From here on the calls go through potrace's handle, which loadVectorLibraries() sets last.
potrace_param_t* potrace_param_default(void) {
  return handOn<&potrace_param_default>(potraceLibrary(), "potrace_param_default");
}
// The parameters were allocated inside potrace, so they are released there and not with the
// program's own free.
void potrace_param_free(potrace_param_t* param) {
  handOn<&potrace_param_free>(potraceLibrary(), "potrace_param_free", param);
}
// The result goes back as potrace gave it, null included; judging it is left to the caller.
potrace_state_t* potrace_trace(const potrace_param_t* param, const potrace_bitmap_t* bitmap) {
  return handOn<&potrace_trace>(potraceLibrary(), "potrace_trace", param, bitmap);
}
void potrace_state_free(potrace_state_t* state) {
  handOn<&potrace_state_free>(potraceLibrary(), "potrace_state_free", state);
}

}  // extern "C"

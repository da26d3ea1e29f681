# The simulation's sources that the WebAssembly module compiles, as
# MINIGOLF_ENGINE_SOURCES, with MINIGOLF_ENGINE_LINK_OPTIONS for what they need.
# Until the drawing leaves the simulation's classes, the module names those
# that the page reaches and lets the GL and sound calls the page never makes
# stay undefined.
set(engine_src ${MINIGOLF_SOURCE_DIR}/src)
set(MINIGOLF_ENGINE_SOURCES
  ${engine_src}/geometry/Sphere.cpp
  ${engine_src}/text/FileError.cpp ${engine_src}/text/TextFile.cpp ${engine_src}/text/WordReader.cpp
  ${engine_src}/course/FaceGrid.cpp ${engine_src}/course/Polygon.cpp ${engine_src}/course/PolygonArena.cpp
  ${engine_src}/course/SceneReader.cpp
  ${engine_src}/ball/Ball.cpp ${engine_src}/ball/Physics.cpp
  ${engine_src}/club/Club.cpp
  ${engine_src}/camera/Camera.cpp ${engine_src}/camera/GroundTurn.cpp
  ${engine_src}/play/CourseCard.cpp ${engine_src}/play/StartSettings.cpp ${engine_src}/play/StrokeSimulator.cpp
  ${engine_src}/record/CourseHash.cpp ${engine_src}/record/Recording.cpp ${engine_src}/record/RecordingReader.cpp
  ${engine_src}/record/RecordingWriter.cpp ${engine_src}/record/StrokeEndingName.cpp
  ${engine_src}/platform/AtomicFile.cpp)
set(MINIGOLF_ENGINE_LINK_OPTIONS -sERROR_ON_UNDEFINED_SYMBOLS=0)
# Emscripten's GLUT has no freeglut header; the calls the page never makes need only compile.
set(MINIGOLF_ENGINE_SHIM ${CMAKE_BINARY_DIR}/shim)
file(WRITE ${MINIGOLF_ENGINE_SHIM}/GL/freeglut.h "#pragma once\n#include <GL/glut.h>\n#define GLUT_INIT_STATE 0x007C\n")

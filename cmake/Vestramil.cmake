# Precompiled headers: the Qt, standard and GoogleTest headers most sources include, compiled once
# for all libraries of a kind and once for all test programs instead of once per source. Each set
# is made in a target of its own with the flags of the targets reusing it: position-independent
# code for the libraries, position-independent executables for the tests, and only the macros
# every one of them defines (clang refuses a precompiled header whose macros differ).
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(VESTRAMIL_PCH_CORE
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList>
  <QRegularExpression> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <vector>)
set(VESTRAMIL_PCH_WIDGETS ${VESTRAMIL_PCH_CORE}
  <QApplication> <QCheckBox> <QDialog> <QEvent> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPushButton> <QRadioButton> <QTabWidget>
  <QTableView> <QTimer> <QVBoxLayout> <QWidget>)
# Not QTest: Qt's test library gives each test program macros of its own folder.
set(VESTRAMIL_PCH_TEST ${VESTRAMIL_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h>)

# The flags of every library, the sets made for them included.
function(vestramil_library_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  if(VESTRAMIL_FUZZ)
    # The fuzz targets see the edges of the code they feed.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# vestramil_pch(<holder> <set> [EXECUTABLE] LINKS ...): the target making one set, with the usage
# requirements of LINKS; for libraries unless EXECUTABLE.
function(vestramil_pch holder headers)
  cmake_parse_arguments(ARG "EXECUTABLE" "" "LINKS" ${ARGN})
  add_library(${holder} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_holder.cpp)
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${holder} PRIVATE ${ARG_LINKS})
  if(ARG_EXECUTABLE)
    set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${holder} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} -Wall -Wextra)
    target_compile_definitions(${holder} PRIVATE QT_NO_KEYWORDS)
  else()
    vestramil_library_flags(${holder})
  endif()
  target_precompile_headers(${holder} PRIVATE ${${headers}})
endfunction()

# vestramil_library(<target> [SHARED] SOURCES ... [DEPENDS ...])
# A library of one source folder; its headers are included as "<folder>/<file>.h" from src/.
function(vestramil_library target)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_SHARED)
    add_library(${target} SHARED ${ARG_SOURCES})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  vestramil_library_flags(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  vestramil_linked_targets(linked ${ARG_DEPENDS})
  if(Qt6::Widgets IN_LIST linked)
    set(holder vestramil_pch_widgets)
    set(headers VESTRAMIL_PCH_WIDGETS)
    set(links Qt6::Widgets)
  else()
    set(holder vestramil_pch_core)
    set(headers VESTRAMIL_PCH_CORE)
    set(links Qt6::Core)
  endif()
  if(NOT TARGET ${holder})
    vestramil_pch(${holder} ${headers} LINKS ${links})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# The libraries a list of targets links, directly or through one another.
function(vestramil_linked_targets out)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs)
      list(APPEND todo ${libs})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The parts of the program state (tests/support/stato/<floor>.cpp) of every floor the libraries of
# a list link, directly or through one another: a program built from them resets those floors.
function(vestramil_state_parts out)
  vestramil_linked_targets(linked ${ARGN})
  set(parts)
  foreach(floor IN LISTS linked)
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/support/stato/${floor}.cpp)
      list(APPEND parts ${PROJECT_SOURCE_DIR}/tests/support/stato/${floor}.cpp)
    endif()
  endforeach()
  set(${out} ${parts} PARENT_SCOPE)
endfunction()

# vestramil_test(<name> SOURCES ... DEPENDS ...)
# One GoogleTest executable; each test case is a ctest test, run offscreen. The program state of
# every floor it links is reset between tests (tests/support/stato/<floor>.cpp).
function(vestramil_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  vestramil_state_parts(parts ${ARG_DEPENDS})
  add_executable(${name} ${ARG_SOURCES} ${parts})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest Qt6::Test)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity batch gcc takes each source for a header and warns of every test whose fixture
    # stands in an anonymous namespace; in a source of its own that is sound.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT TARGET vestramil_pch_test)
    vestramil_pch(vestramil_pch_test VESTRAMIL_PCH_TEST EXECUTABLE LINKS GTest::gtest Qt6::Widgets)
  endif()
  target_precompile_headers(${name} REUSE_FROM vestramil_pch_test)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vestramil_test_on_x11(<test name> <test program> <gtest filter>)
# Cases that need what the offscreen platform lacks (the X11 selection that the middle button
# pastes) run once more on a virtual X display, where xvfb-run is installed. One display at a time:
# xvfb-run's choice of a free display is not safe between parallel runs.
function(vestramil_test_on_x11 test program filter)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    return()
  endif()
  add_test(NAME ${test}
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
            $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK x11_display TIMEOUT 300)
endfunction()

# vestramil_test_at_font_scale(<test name> <test program> <gtest filter> <font dpi>)
# Cases whose windows must hold their whole text run once more at a larger font scale: Qt takes
# QT_FONT_DPI when the program starts, so once per scale.
function(vestramil_test_at_font_scale test program filter dpi)
  add_test(NAME ${test} COMMAND $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=${dpi}")
endfunction()

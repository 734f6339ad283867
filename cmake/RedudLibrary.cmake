# The outside headers the libraries of the interface and the application context share precompiled:
# what most of their sources include, none of our own, and Qt's core, gui and widgets modules alone,
# which every one of them links (a header of another module would be seen where it is not linked).
set(REDUD_UI_PCH <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <utility> <vector>
  <QAction> <QCheckBox> <QComboBox> <QDateTime> <QDialog> <QDialogButtonBox> <QDir> <QFile> <QFileInfo>
  <QHBoxLayout> <QHash> <QIcon> <QImage> <QJsonArray> <QJsonDocument> <QJsonObject> <QLabel> <QLineEdit>
  <QList> <QMenu> <QMessageBox> <QMouseEvent> <QPainter> <QPixmap> <QPlainTextEdit> <QPointer> <QPushButton>
  <QSettings> <QSlider> <QSpinBox> <QStandardItemModel> <QString> <QStringList> <QToolBar> <QToolButton>
  <QUrl> <QUuid> <QVBoxLayout> <QWidget>)

# The compile options of a library above the engine, and of the target that builds the header they share.
function(redud_ui_options target)
  # The sanitizer tree optimises the engine, whose pixel loops the tests run at length; the forms,
  # windows and the cloud client above it run a little code once per test, and compiled unoptimised
  # they build cheaper while their tests run as fast.
  if(REDUD_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# redud_library(<target> [DEPS <libs>...])
# One static library per source folder; every .cpp of the folder belongs to it.
function(redud_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(ui|app)(/|$)")
    redud_ui_options(${target})
  endif()
  # Each unity source of the interface parsed Qt's widget headers anew: the libraries that link Qt's
  # widgets (named, or through the application context or another interface library) share one
  # precompiled header, built once by a target of its own (CMake builds a target's header only when the
  # target has a source, so it compiles an empty one).
  set(widget_deps ${ARG_DEPS})
  list(FILTER widget_deps INCLUDE REGEX "^(Qt6::Widgets|redud_app|ui_.*)$")
  if(folder MATCHES "^(ui/|app$)" AND widget_deps)
    if(NOT TARGET redud_ui_pch)
      file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/redud_ui_pch.cpp
        CONTENT "// Builds the interface's shared precompiled header.\n")
      add_library(redud_ui_pch OBJECT ${PROJECT_BINARY_DIR}/redud_ui_pch.cpp)
      target_link_libraries(redud_ui_pch PRIVATE Qt6::Widgets)
      redud_ui_options(redud_ui_pch)
      target_precompile_headers(redud_ui_pch PRIVATE ${REDUD_UI_PCH})
    endif()
    target_precompile_headers(${target} REUSE_FROM redud_ui_pch)
  endif()
  if(REDUD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# The headers the test binaries share precompiled: what most tests include, and only ones whose meaning no
# per-binary macro changes. Of our own only the printers of Qt's strings, which every check of a string
# needs in its binary (a change to one of ours rebuilds every test, so no other is here).
set(REDUD_TEST_PCH_BASE <gtest/gtest.h> <algorithm> <cmath> <cstdint> <functional> <memory> <string>
  <utility> <vector> <QFile> <QDir> <QTemporaryDir> ${PROJECT_SOURCE_DIR}/tests/support/qt_printers.h)
set(REDUD_TEST_PCH_WIDGETS <QAction> <QApplication> <QBuffer> <QCheckBox> <QClipboard> <QComboBox>
  <QCryptographicHash> <QDialogButtonBox> <QDockWidget> <QDropEvent> <QFileInfo> <QGroupBox>
  <QGuiApplication> <QImage> <QItemSelectionModel> <QJsonArray> <QJsonDocument> <QJsonObject> <QKeyEvent>
  <QLabel> <QLineEdit> <QListView> <QMdiArea> <QMenu> <QMessageBox> <QMimeData> <QMouseEvent>
  <QNetworkReply> <QPainter> <QPlainTextEdit> <QPointer> <QProgressBar> <QPushButton> <QRadioButton>
  <QRegularExpression> <QScrollBar> <QSettings> <QSignalSpy> <QSlider> <QSpinBox> <QStandardItemModel>
  <QStandardPaths> <QTableView> <QTest> <QTextEdit> <QTimer> <QTimerEvent> <QToolBar> <QToolButton> <QUrl>
  <QUrlQuery> <QWheelEvent>)

# The compile options of a test binary, and of the targets that build the headers it shares: a
# precompiled header serves only sources compiled with the options it was built with.
function(redud_test_options target)
  # The sanitizer tree's tests are built unoptimised: the code under test keeps its optimisation, and the
  # test bodies, large and run once, compiled at twice the cost for no gain. They keep their line tables:
  # dropping them saved about one CPU-minute of a cold build and would take the test's lines out of a
  # sanitizer's report.
  if(REDUD_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# redud_test(<name> LIBS <libs>... TIMEOUT <seconds>): one GoogleTest binary per library folder, one
# CTest entry. The bound is the binary's own, about three times what it takes in the sanitizer tree on a
# quiet machine: a wait that never ends (a reply that never comes, a worker that never finishes) fails the
# run soon instead of holding it, and a binary that slows down by far is seen.
function(redud_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    message(FATAL_ERROR "redud_test(${name}) names no TIMEOUT: every test binary has a bound fitted to it")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE "/" "_" exe "test_${name}")
  add_executable(${exe} ${sources})
  # Every binary joins Qt's global pool before it exits; compiled once for all of them.
  if(NOT TARGET redud_test_pool_quiet)
    add_library(redud_test_pool_quiet OBJECT ${PROJECT_SOURCE_DIR}/tests/support/pool_quiet_at_exit.cpp)
    target_link_libraries(redud_test_pool_quiet PRIVATE Qt6::Core GTest::gtest)
    redud_test_options(redud_test_pool_quiet)
    target_precompile_headers(redud_test_pool_quiet PRIVATE ${REDUD_TEST_PCH_BASE})
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} redud_test_pool_quiet GTest::gtest GTest::gtest_main GTest::gmock)
  redud_test_options(${exe})
  # Parsing GoogleTest's and Qt's headers was up to half of a test source's compile time, so the binaries
  # share two precompiled headers, each built once: the base one, and for the binaries that drive widgets
  # one with Qt's widgets and test helpers as well. GCC takes a shared header only when the macros it tests
  # are defined alike, so a widget binary links the modules whose macros Qt's test headers look at.
  if("Qt6::Test" IN_LIST ARG_LIBS)
    if(NOT TARGET redud_test_pch_widgets)
      add_library(redud_test_pch_widgets OBJECT ${PROJECT_SOURCE_DIR}/tests/support/precompiled_widgets.cpp)
      target_link_libraries(redud_test_pch_widgets PRIVATE Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest)
      redud_test_options(redud_test_pch_widgets)
      target_precompile_headers(redud_test_pch_widgets PRIVATE ${REDUD_TEST_PCH_BASE} ${REDUD_TEST_PCH_WIDGETS})
    endif()
    target_link_libraries(${exe} PRIVATE Qt6::Widgets Qt6::Network)
    target_precompile_headers(${exe} REUSE_FROM redud_test_pch_widgets)
  else()
    target_precompile_headers(${exe} REUSE_FROM redud_test_pool_quiet)
  endif()
  if(REDUD_UNITY)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  add_test(NAME ${name} COMMAND ${exe})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  redud_test_report(${name})
endfunction()

# Every CTest entry that runs a GoogleTest binary leaves its report in the tree's test-results folder, where
# the run's summary reads the cases it skipped or disabled, and finds the entries that left none
# (scripts/test_summary.py). Set apart from ENVIRONMENT, which a folder may replace for its own entries.
function(redud_test_report test)
  string(REPLACE "/" "_" report "${test}")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION
    "GTEST_OUTPUT=set:xml:${PROJECT_BINARY_DIR}/test-results/${report}.xml")
endfunction()

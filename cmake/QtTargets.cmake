# The Qt layer, on top of the core (cmake/CoreTargets.cmake): the widgets bound to
# the window models, and the printing module. docs/ARCHITECTURE.md says which class
# holds what. A new source file is added to its target's list here.

# The window models' widgets and the Ui port. Headers are listed for the automatic
# moc and for editors.
add_library(quorvane_qt STATIC
  src/qt/AccessibleNames.cpp
  src/qt/AccessibleNames.h
  src/qt/AttachmentList.cpp
  src/qt/AttachmentList.h
  src/qt/AuthorCommands.cpp
  src/qt/AuthorCommands.h
  src/qt/BoundWindows.cpp
  src/qt/BoundWindows.h
  src/qt/ChoiceButton.h
  src/qt/DatePicker.cpp
  src/qt/DatePicker.h
  src/qt/FieldGroup.cpp
  src/qt/FieldGroup.h
  src/qt/FieldLabel.cpp
  src/qt/FieldNotes.cpp
  src/qt/FieldLabel.h
  src/qt/FormWatcher.cpp
  src/qt/FormWatcher.h
  src/qt/HelpWindow.cpp
  src/qt/HelpWindow.h
  src/qt/InputRouter.cpp
  src/qt/InputRouter.h
  src/qt/LongWork.cpp
  src/qt/LongWork.h
  src/qt/MainWindow.h
  src/qt/ModelDialog.h
  src/qt/ModelSync.cpp
  src/qt/ModelSync.h
  src/qt/NamedComboAccessible.cpp
  src/qt/NamedComboAccessible.h
  src/qt/OutboxView.cpp
  src/qt/OutboxView.h
  src/qt/PageLayout.cpp
  src/qt/PageLayout.h
  src/qt/Pictures.cpp
  src/qt/Pictures.h
  src/qt/PlainWindow.h
  src/qt/PrinterFactory.cpp
  src/qt/PrinterFactory.h
  src/qt/ProgramStyle.cpp
  src/qt/ProgramStyle.h
  src/qt/QtDialogs.cpp
  src/qt/QtDialogs.h
  src/qt/QtFrontEnd.cpp
  src/qt/QtFrontEnd.h
  src/qt/QtInternal.cpp
  src/qt/QtInternal.h
  src/qt/RequiredState.cpp
  src/qt/RequiredState.h
  src/qt/Translations.cpp
  src/qt/Translations.h
  src/qt/ReviewView.cpp
  src/qt/ReviewView.h
  src/qt/TextBoxCommands.cpp
  src/qt/TextBoxCommands.h
  src/qt/WidgetFactory.cpp
  src/qt/WidgetFactory.h
  src/qt/MailPage.cpp
  src/qt/WindowBuilder.cpp
  src/qt/WindowBuilder.h
  src/qt/resources.qrc)
target_link_libraries(quorvane_qt PUBLIC quorvane_core Qt6::Widgets Qt6::DBus)
# The core and the widgets go into the window module below, a shared object.
foreach(lib quorvane_platform quorvane_model quorvane_store quorvane_shell quorvane_engine quorvane_events
            quorvane_batch quorvane_qt)
  set_target_properties(${lib} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endforeach()

# The program with its windows: a module the executable opens for a run with
# windows and for --print, so that the commands without a window (which the
# executable runs itself) load no Qt library. It carries its own copy of the core;
# only its entry is exported.
add_library(quorvane_window MODULE
  src/qt/WindowMain.cpp
  src/qt/WindowModule.h)
target_link_libraries(quorvane_window PRIVATE quorvane_qt)
set_target_properties(quorvane_window PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(quorvane_window PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
# The printing module, relative to the program's folder once installed: in the
# modules' folder (cmake/CoreTargets.cmake), so the package calls no ldconfig.
set(QUORVANE_PRINT_MODULE_DIR ${QUORVANE_MODULE_DIR})
set_source_files_properties(src/qt/PrinterFactory.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_PRINT_MODULE_DIR=\"${QUORVANE_PRINT_MODULE_DIR}\"")

# Printing (Qt PrintSupport and CUPS, with some twenty libraries behind them) is a
# module the program opens on the first print: showing a form loads none of it.
# Its code is an object library so that the tests can link it directly too.
add_library(quorvane_print_code OBJECT
  src/qt/print/FormDocument.cpp
  src/qt/print/FormDocument.h
  src/qt/print/JobSettings.cpp
  src/qt/print/JobSettings.h
  src/qt/print/PrintModule.cpp
  src/qt/print/PrintModule.h
  src/qt/print/QtPrinter.cpp
  src/qt/print/QtPrinter.h)
# Only the module's entry is exported.
set_target_properties(quorvane_print_code PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(quorvane_print_code PUBLIC src)
target_link_libraries(quorvane_print_code PUBLIC Qt6::Widgets Qt6::PrintSupport Cups::Cups)
add_library(quorvane_print MODULE)
target_link_libraries(quorvane_print PRIVATE quorvane_print_code)
# Beside the program in the build folder, where the program looks first.
set_target_properties(quorvane_print PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(quorvane_print PRIVATE -Wl,--no-undefined)

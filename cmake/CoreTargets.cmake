# The core, one static library per layer, bottom up. Each links only the layers it
# calls, so a call into a higher layer fails the link; scripts/check-layers.sh
# catches the includes that need no link (a header alone). docs/ARCHITECTURE.md
# says what each layer holds and where new code goes. A new source file is added
# to its layer's list here.

# The stand-ins for Windows and the ports the layers above call.
add_library(quorvane_platform STATIC
  src/platform/BackgroundWork.cpp
  src/platform/BackgroundWrites.cpp
  src/platform/Clock.cpp
  src/platform/FileLock.cpp
  src/platform/FileOps.cpp
  src/platform/Language.cpp
  src/platform/Translate.cpp
  src/platform/Profile.cpp
  src/platform/ProfileScan.cpp
  src/platform/RewritableFile.cpp
  src/platform/Sha256.cpp
  src/platform/Text.cpp)
target_include_directories(quorvane_platform PUBLIC src)
find_package(Threads REQUIRED)
target_link_libraries(quorvane_platform PUBLIC Threads::Threads)

# The program's state: Program, its windows and their control tables, its folders
# and its command line.
add_library(quorvane_model STATIC
  src/model/CommandLine.cpp
  src/model/ControlTable.cpp
  src/model/Program.cpp
  src/model/ProgramFolders.cpp
  src/model/Window.cpp
  src/model/Windows.cpp)
target_include_directories(quorvane_model PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(quorvane_model PUBLIC quorvane_platform)

# The files: form script, skip rule, scratch store, session and settings.
add_library(quorvane_store STATIC
  src/store/Attachments.cpp
  src/store/DefaultForm.cpp
  src/store/FormFiles.cpp
  src/store/ListFile.cpp
  src/store/MailSections.cpp
  src/store/PagePath.cpp
  src/store/Savepoint.cpp
  src/store/Scratch.cpp
  src/store/Script.cpp
  src/store/SectionLines.cpp
  src/store/Session.cpp
  src/store/Settings.cpp
  src/store/SettingsLayers.cpp
  src/store/StoreKeys.cpp)
target_link_libraries(quorvane_store PUBLIC quorvane_model)

# What every command uses: the message box, progress, the status bar, the file
# dialogs, and the small windows (About, Preferences, the Edit menu, the layout).
add_library(quorvane_shell STATIC
  src/shell/About.cpp
  src/shell/EditCommands.cpp
  src/shell/FileDialogs.cpp
  src/shell/FormView.cpp
  src/shell/MainRoutines.cpp
  src/shell/MailPrefs.cpp
  src/shell/OutboxWindow.cpp
  src/shell/Prefs.cpp
  src/shell/Screen.cpp
  src/shell/Progress.cpp
  src/shell/StatusLine.cpp
  src/shell/StickyLayout.cpp)
target_link_libraries(quorvane_shell PUBLIC quorvane_store)

# The engine: pages, the form checker, output with mail, the form's lifecycle and
# export and import. Its folders are ordered too (see scripts/check-layers.sh).
add_library(quorvane_engine STATIC
  src/pages/Attachments.cpp
  src/pages/AutoFill.cpp
  src/pages/FieldDefaults.cpp
  src/pages/FieldTypes.cpp
  src/pages/Navigation.cpp
  src/pages/PageParts.cpp
  src/pages/PageSavepoint.cpp
  src/pages/PageSetup.cpp
  src/pages/PageValues.cpp
  src/pages/RecordedChoice.cpp
  src/pages/Rendering.cpp
  src/pages/SmartRadio.cpp
  src/pages/UnsentEntries.cpp
  src/pages/Validation.cpp
  src/check/FormCheck.cpp
  src/check/PatternFault.cpp
  src/check/ScriptScan.cpp
  src/check/Spelling.cpp
  src/output/FailureText.cpp
  src/output/FormAttachments.cpp
  src/output/FormData.cpp
  src/output/OutboxFiles.cpp
  src/output/OutboxSending.cpp
  src/output/Output.cpp
  src/output/Review.cpp
  src/output/mail/Curl.cpp
  src/output/mail/Encryption.cpp
  src/output/mail/Gpgme.cpp
  src/output/mail/MailMessage.cpp
  src/output/mail/MailModuleLoader.cpp
  src/output/mail/MailReason.cpp
  src/output/mail/MultiTransfer.cpp
  src/output/mail/OutboxTransport.cpp
  src/output/mail/SendmailTransport.cpp
  src/output/mail/SmtpTransport.cpp
  src/output/mail/ConnectionTest.cpp
  src/output/mail/TransportShared.cpp
  src/output/mail/Transports.cpp
  src/lifecycle/Discard.cpp
  src/lifecycle/FreshForm.cpp
  src/lifecycle/OpenForm.cpp
  src/lifecycle/PageOne.cpp
  src/lifecycle/Recovery.cpp
  src/lifecycle/ReloadForm.cpp
  src/lifecycle/ScriptMessages.cpp
  src/lifecycle/StartUp.cpp
  src/exchange/AttachedCopies.cpp
  src/exchange/Export.cpp
  src/exchange/FormIdentity.cpp
  src/exchange/Import.cpp)
target_link_libraries(quorvane_engine PUBLIC quorvane_shell)
# Messages are composed and read with GMime (Debian's libgmime-3.0-dev): addresses,
# encoded header words and the MIME structure. GMime brings GLib, GObject, GIO and
# GPGME with it, so it is linked by a module of its own (output/mail/MailModule.cpp)
# that the engine opens with dlopen when a message is first built or read
# (output/mail/MailModuleLoader.cpp): checking or composing a form maps none of them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GMIME REQUIRED IMPORTED_TARGET gmime-3.0)
add_library(quorvane_mail MODULE src/output/mail/MailModule.cpp)
target_include_directories(quorvane_mail PRIVATE src)
target_link_libraries(quorvane_mail PRIVATE PkgConfig::GMIME)
# Beside the programs of the build folder (the program, the tests, the benchmarks),
# where the engine looks first; only its entry is exported.
set_target_properties(quorvane_mail PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(NOT QUORVANE_FUZZ)  # clang leaves the sanitizers' runtime to the program
  target_link_options(quorvane_mail PRIVATE -Wl,--no-undefined)
endif()
# Whatever links the engine can build messages.
add_dependencies(quorvane_engine quorvane_mail)
if(QUORVANE_ASAN OR QUORVANE_FUZZ)
  # LeakSanitizer misreads the thread-local storage of a library first mapped by
  # dlopen (GLib's, through the module) and crashes as the program ends; mapped at
  # start with the program, its storage is static and read right.
  target_link_libraries(quorvane_engine INTERFACE -Wl,--no-as-needed PkgConfig::GMIME -Wl,--as-needed)
endif()
# The modules' folder of an installed copy, relative to its program's folder: where
# the system keeps its architecture's libraries (lib/x86_64-linux-gnu/quorvane on
# Debian), a private folder ldconfig has no business in.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(QUORVANE_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/quorvane)
else()
  set(QUORVANE_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/quorvane)
endif()
set_source_files_properties(src/output/mail/MailModuleLoader.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_MAIL_MODULE_DIR=\"${QUORVANE_MODULE_DIR}\"")
target_link_libraries(quorvane_engine PRIVATE ${CMAKE_DL_LIBS})
# The mail's data part is written with nlohmann-json (Debian's nlohmann-json3-dev, headers only).
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(quorvane_engine PRIVATE nlohmann_json::nlohmann_json)
# libcurl is loaded when mail first goes out by SMTP (output/mail/Curl.cpp), not
# linked: showing a form needs none of it. Only its headers are used here.
target_include_directories(quorvane_engine PRIVATE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
set(QUORVANE_CURL_LIBRARY "libcurl.so.4" CACHE STRING "The libcurl shared library loaded for SMTP")
set_source_files_properties(src/output/mail/Curl.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_CURL_LIBRARY=\"${QUORVANE_CURL_LIBRARY}\"")
# GPGME is loaded the same way when a form is first encrypted (output/mail/Gpgme.cpp):
# its headers only (Debian's libgpgme-dev); it drives gpg.
pkg_check_modules(GPGME REQUIRED gpgme)
target_include_directories(quorvane_engine PRIVATE ${GPGME_INCLUDE_DIRS})
set(QUORVANE_GPGME_LIBRARY "libgpgme.so.11" CACHE STRING "The GPGME shared library loaded to encrypt mail")
set_source_files_properties(src/output/mail/Gpgme.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_GPGME_LIBRARY=\"${QUORVANE_GPGME_LIBRARY}\"")

# The handlers the Qt layer calls for what the user does.
add_library(quorvane_events STATIC
  src/events/CommandController.cpp
  src/events/Events.cpp)
target_link_libraries(quorvane_events PUBLIC quorvane_engine)

# The commands that run without a window (--compose, --submit, --print).
add_library(quorvane_batch STATIC
  src/batch/ConsoleUi.cpp
  src/batch/Headless.cpp)
target_link_libraries(quorvane_batch PUBLIC quorvane_engine)

# The whole core under one name, for the Qt layer, the benchmarks and the fuzz targets.
add_library(quorvane_core INTERFACE)
target_link_libraries(quorvane_core INTERFACE quorvane_events quorvane_batch)

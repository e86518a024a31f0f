# The man pages: man/<program>.md, in pandoc's man-page Markdown, lists the
# options of a program once. The program prints its usage from the same
# lines, through a header that man/usage-header.py writes from the page; pandoc
# turns the page into section 1, gzipped as Debian ships manuals.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(PANDOC pandoc)
find_program(GZIP gzip)

set(TARNEL_PAGE_HEADER_DIR ${PROJECT_BINARY_DIR}/pages)
set(TARNEL_PAGE_DIR ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${TARNEL_PAGE_HEADER_DIR} ${TARNEL_PAGE_DIR})
set(TARNEL_PAGES tarnel tarnel-engtag tarnel-eval tarnel-train tarnel-convert)
if(TARNEL_SERVICE)
  list(APPEND TARNEL_PAGES tarnel-serve)
endif()

set(page_headers "")
set(page_files "")
foreach(program ${TARNEL_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/man/${program}.md)
  # tarnel gives TarnelPage.h in tarnel::page::command_line, tarnel-eval
  # EvalPage.h in tarnel::page::eval.
  string(REGEX REPLACE "^tarnel-" "" short ${program})
  string(SUBSTRING ${short} 0 1 initial)
  string(TOUPPER ${initial} initial)
  string(SUBSTRING ${short} 1 -1 rest)
  set(header ${TARNEL_PAGE_HEADER_DIR}/${initial}${rest}Page.h)
  set(namespace tarnel::page::${short})
  if(program STREQUAL "tarnel")
    set(namespace tarnel::page::command_line)
  endif()
  add_custom_command(OUTPUT ${header}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/man/usage-header.py ${source} ${namespace} ${header}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/man/usage-header.py
    COMMENT "Usage text of ${program} from its man page")
  list(APPEND page_headers ${header})
  if(PANDOC AND GZIP)
    set(page ${TARNEL_PAGE_DIR}/${program}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND ${PANDOC} --standalone --from markdown-smart --to man
              --metadata footer=${PROJECT_NAME}\ ${PROJECT_VERSION} ${source} | ${GZIP} -9n > ${page}
      DEPENDS ${source}
      COMMENT "Man page of ${program}")
    list(APPEND page_files ${page})
  endif()
endforeach()
add_custom_target(tarnel_page_headers DEPENDS ${page_headers})

# A target whose sources print a usage text from a page.
function(tarnel_uses_page target)
  target_include_directories(${target} PRIVATE ${TARNEL_PAGE_HEADER_DIR})
  add_dependencies(${target} tarnel_page_headers)
endfunction()

if(page_files)
  add_custom_target(tarnel_man_pages ALL DEPENDS ${page_files})
  install(FILES ${page_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "pandoc not found: the man pages are left out")
  install(CODE "message(FATAL_ERROR \"${PROJECT_BINARY_DIR} was configured without pandoc, so the man pages are \
not built. Install pandoc, configure it again, build it, and install.\")")
endif()

# The tests: every page renders without a warning, and lists exactly the
# options that its program takes (the sources name the long options).
set(TARNEL_PAGE_SOURCES_tarnel src/app/CommandLine.cpp)
set(TARNEL_PAGE_SOURCES_tarnel-engtag tools/engtag/main.cpp)
set(TARNEL_PAGE_SOURCES_tarnel-eval tools/eval/EvalCommand.cpp)
file(GLOB TARNEL_PAGE_SOURCES_tarnel-train RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS tools/train/*.cpp)
set(TARNEL_PAGE_SOURCES_tarnel-convert tools/convert/ConvertCommand.cpp)
set(TARNEL_PAGE_SOURCES_tarnel-serve service/ServeOptions.cpp)
find_program(MAN man)
if(TARNEL_TESTS)
  foreach(program ${TARNEL_PAGES})
    if(program STREQUAL "tarnel" OR program STREQUAL "tarnel-serve" OR TARNEL_TOOLS)
      add_test(NAME man_options_${program}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/man/options.py ${PROJECT_SOURCE_DIR}/man/${program}.md
                $<TARGET_FILE:${program}> ${TARNEL_PAGE_SOURCES_${program}}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
  endforeach()
  if(page_files AND MAN)
    add_test(NAME man_pages_render COMMAND bash ${PROJECT_SOURCE_DIR}/tests/man/render.sh ${page_files})
  elseif(page_files)
    message(STATUS "man not found: the rendering test of the man pages is left out")
  endif()
endif()

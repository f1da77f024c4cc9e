# virtual_display(VAR): sets VAR to the prefix that runs a command on a virtual X server at 1280x720.
# Without xvfb-run the calling script prints "window test skipped" (the tests' skip expression) and ends.
macro(virtual_display var)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message("window test skipped: no xvfb-run (scripts/setup-deps installs it)")
    return()
  endif()
  set(${var} ${XVFB_RUN} -a -s "-screen 0 1280x720x24")
endmacro()

# Writes orvalis-cli.1 with help2man: the program's --help and --version,
# then each command's --help as a section of its own, kept line for line.
#   cmake -DCLI=path/to/orvalis-cli -DHELP2MAN=help2man -DOUTPUT=orvalis-cli.1 -P manual_page.cmake
get_filename_component(directory ${OUTPUT} DIRECTORY)
set(include_file ${directory}/orvalis-cli.h2m)
file(WRITE ${include_file} "")
foreach(command point file engine grid)
  execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CLI} ${command} --help failed")
  endif()
  # Unfilled text in roff: a backslash is written as \e, and a line that
  # starts with a dot or an apostrophe is guarded by \&.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(TOUPPER ${command} title)
  file(APPEND ${include_file} "[COMMAND ${title}]\n.nf\n${help}.fi\n\n")
endforeach()
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 "--name=converts coordinates for Italian surveying"
          --include=${include_file} --output=${OUTPUT} ${CLI}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man failed on ${CLI}")
endif()

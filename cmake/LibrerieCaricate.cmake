# Libraries the program loads itself when it first needs them rather than
# linking them, so that starting it does not load them: libxlsxwriter for the
# .xlsx export, libsodium for the passwords. The build uses their headers
# only; the code loads each by its SONAME, the name the dynamic linker would
# have looked for, and the Debian package names the package that holds it,
# since dpkg-shlibdeps cannot see a library that is not linked.

# libreria_caricata(PREFISSO NOME): for the pkg-config module found as
# PREFISSO, the file of library NOME in PREFISSO_LIBRERIA (cached) and its
# SONAME in PREFISSO_SONAME.
function(libreria_caricata prefisso nome)
    find_library(${prefisso}_LIBRERIA NAMES ${nome} HINTS ${${prefisso}_LIBRARY_DIRS} REQUIRED)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${${prefisso}_LIBRERIA}
        OUTPUT_VARIABLE intestazioni COMMAND_ERROR_IS_FATAL ANY)
    if(NOT intestazioni MATCHES "SONAME +([^\n ]+)")
        message(FATAL_ERROR "No SONAME in ${${prefisso}_LIBRERIA}")
    endif()
    set(${prefisso}_SONAME ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# dipendenza_libreria_caricata(VARIABILE PREFISSO): the Debian dependency on
# the package that holds that library, with the least version its shlibs file
# asks of a program linking it, as dpkg-shlibdeps would have written.
function(dipendenza_libreria_caricata variabile prefisso)
    get_filename_component(cartella ${${prefisso}_LIBRERIA} DIRECTORY)
    execute_process(COMMAND dpkg-query -S ${cartella}/${${prefisso}_SONAME}
        OUTPUT_VARIABLE pacchetto COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "[:,].*" "" pacchetto "${pacchetto}")
    execute_process(COMMAND dpkg-query --control-show ${pacchetto} shlibs
        OUTPUT_VARIABLE shlibs COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^(.*)\\.so\\.(.*)$" "\\1 \\2" voce ${${prefisso}_SONAME})
    if(shlibs MATCHES "(^|\n)${voce} ([^\n]+)")
        set(pacchetto ${CMAKE_MATCH_2})
    endif()
    set(${variabile} ${pacchetto} PARENT_SCOPE)
endfunction()

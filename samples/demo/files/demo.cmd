@echo off
rem Cobblestow Demo: shows a document, or greets the user.
if "%~1"=="/p" goto print
if not "%~1"=="" (type "%~1") else (echo Welcome to Cobblestow Demo 1.0.)
pause
goto :eof
:print
print "%~2"

# The release that the package, its changelog and the software-centre description name. The
# version itself is the project's VERSION; this adds the day it was made and who made it.
set(ZORVI_RELEASE_DATE 2026-12-12)
set(ZORVI_MAINTAINER "zorviclock maintainers <maintainers@zorviclock.invalid>")

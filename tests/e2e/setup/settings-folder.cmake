# A folder where the settings file would be.
file(REMOVE_RECURSE ${WORKING_DIRECTORY}/dir.conf ${WORKING_DIRECTORY}/dir.conf.new)
file(MAKE_DIRECTORY ${WORKING_DIRECTORY}/dir.conf)

// libmiravo.so is made of the embedding library as a whole; this file only gives it a source.

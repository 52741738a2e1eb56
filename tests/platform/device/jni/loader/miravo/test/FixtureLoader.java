package miravo.test;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/** Loads the classes of one folder, which the system's class loader does not see. */
public final class FixtureLoader extends URLClassLoader {
  public FixtureLoader(String folder) throws MalformedURLException {
    super(new URL[] {new File(folder).toURI().toURL()});
  }
}

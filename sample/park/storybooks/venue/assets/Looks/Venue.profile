// The venue's look over the camera picture: the shows' lights bloom, the colours are a little
// warmer and fuller, and the corners fall away as at a night show.
{
  "bloom": { "intensity": 1.2, "threshold": 0.9, "scatter": 0.6, "tint": "#fff0e0" },
  "grading": { "exposure": 0.05, "contrast": 1.08, "saturation": 1.15, "filter": "#fff4ec" },
  "vignette": { "intensity": 0.35, "reach": 0.55, "color": "#140a20" }
}

#version 330

// The parts under the water, read from the refraction target at this pixel
// moved by the slope; the farther the bottom lies behind the surface (depth
// target against this pixel's distance), the more of the fog colour. The
// sky and a highlight come on top, more of them at a glancing angle.

#include "FobriqueReflection.glsl"

uniform sampler2D refractionMap;
uniform sampler2D depthMap;
uniform sampler2D environmentMap;
uniform sampler2D specularMap;
// Slope strength.
uniform vec4 BumpParams;
// Refraction shift, fog per unit of depth.
uniform vec4 RefrParams;
uniform vec4 RefrFogColor;
uniform vec4 RefrShadeColor;
// Fresnel power, least reflection, environment factor, specular factor.
uniform vec4 ReflParams;
// -1 while drawing into a render texture (the engine turns the picture over
// there), 1 for a window.
uniform float renderTargetFlipping;

in vec3 slope;
in vec4 screenPosition;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec2 clip = screenPosition.xy / screenPosition.w;
    vec2 screen = clip * 0.5 + 0.5;
#ifdef FLIP_SCREEN_COORDS
    // The refraction and depth targets keep the view's top row first. Drawn
    // to a window the view's top is up in clip space; drawn into a render
    // texture (the offscreen renderer's) it is already turned over.
    screen.y = 0.5 - 0.5 * clip.y * renderTargetFlipping;
#endif
    vec3 normal = normalize(vec3(-slope.xy * BumpParams.x, 1.0));
    vec2 bent = clamp(screen + normal.xy * RefrParams.x, 0.001, 0.999);
    vec3 under = texture(refractionMap, bent).rgb * RefrShadeColor.rgb;
    float bottom = texture(depthMap, bent).r;
    float surface = length(toEye);
    float fog = bottom > 0.0 ? clamp((bottom - surface) * RefrParams.y, 0.0, 1.0) : 0.0;
    vec3 colour = mix(under, RefrFogColor.rgb, fog);
    vec2 reflection = ReflectionCoord(normal, toEye);
    float fresnel = Fresnel(normal, toEye, ReflParams.x, ReflParams.y);
    colour += texture(environmentMap, reflection).rgb * ReflParams.z * fresnel;
    colour += texture(specularMap, reflection).rgb * ReflParams.w * pow(max(normal.x * -0.7 + normal.y * 0.7, 0.0), 4.0);
    fragColour = vec4(colour, 1.0);
}

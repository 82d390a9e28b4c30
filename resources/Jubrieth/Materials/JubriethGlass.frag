#version 330

// Glass: the evening reflected more at grazing angles (FresnelParams: power,
// least reflection, reflection factor), tinted by DiffuseColor, with the
// sun's highlight unless NO_SPECULAR (SpecularParams: power, factor).
uniform sampler2D diffuseMap;
uniform samplerCube environmentMap;
uniform vec3 eyePosition;
uniform float EnvironmentFactor;
uniform vec3 FresnelParams;
uniform vec4 DiffuseColor;
#ifndef NO_SPECULAR
uniform vec2 SpecularParams;
#endif

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(eyePosition - worldPosition);
    float grazing = 1.0 - abs(dot(n, v));
    float fresnel = clamp(FresnelParams.y + FresnelParams.z * pow(grazing, max(FresnelParams.x, 0.01)), 0.0, 1.0);
    vec3 environment = texture(environmentMap, reflect(-v, n)).rgb * EnvironmentFactor * fresnel;
    vec3 rgb = DiffuseColor.rgb * (0.6 + 0.4 * texture(diffuseMap, texCoord).rgb) + environment;
#ifndef NO_SPECULAR
    vec3 sun = normalize(vec3(-0.45, 0.65, 0.6));
    rgb += vec3(pow(max(dot(reflect(-v, n), sun), 0.0), max(SpecularParams.x, 1.0)) * SpecularParams.y);
#endif
    fragColour = vec4(rgb, clamp(DiffuseColor.a + fresnel * 0.3, 0.0, 1.0));
}
